#pragma once
#include <iostream>
#include <string>

#include "platform/MessageBox.h"
#include "platform/StderrMessageBox.h"

namespace tessaly::platform {

// A desktop message box; without a display (no window system to show it on) the text goes to
// the fallback stream instead, so no message is ever lost.
class SdlMessageBox : public MessageBox {
 public:
  explicit SdlMessageBox(std::ostream& fallback = std::cerr) : fallback_(fallback) {}
  void showMessage(std::string_view text) override;
  void setTitle(std::string_view title) override { title_ = title; }

 private:
  std::string title_;
  StderrMessageBox fallback_;
};

}  // namespace tessaly::platform
