#pragma once
#include <string>

#include "platform/Clipboard.h"

namespace tessaly::platform {

// The desktop clipboard through SDL. Before SDL's video is up (or without it) the clipboard
// is kept in memory, so the clipboard functions always work.
class SdlClipboard final : public Clipboard {
 public:
  bool hasText() override;
  std::string text() override;
  void setText(std::string_view text) override;

 private:
  MemoryClipboard fallback_;
};

}  // namespace tessaly::platform
