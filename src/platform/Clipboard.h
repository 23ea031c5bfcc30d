#pragma once
#include <string>
#include <string_view>

namespace tessaly::platform {

// The desktop clipboard as the clipboard functions see it. Text is in the runner's Windows-1252
// bytes; a backend converts at its edge.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual bool hasText() = 0;
  virtual std::string text() = 0;  // empty when the clipboard holds no text
  virtual void setText(std::string_view text) = 0;
};

// Headless runs and tests have no desktop: the clipboard lives as long as the runtime.
class MemoryClipboard final : public Clipboard {
 public:
  bool hasText() override { return held_; }
  std::string text() override { return text_; }
  void setText(std::string_view text) override {
    text_ = text;
    held_ = true;
  }

 private:
  std::string text_;
  bool held_ = false;
};

}  // namespace tessaly::platform
