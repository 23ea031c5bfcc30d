#pragma once
#include <iostream>
#include <ostream>

#include "platform/MessageBox.h"

namespace tessaly::platform {

// Headless message boxes: the text and a line break on a stream, nobody to answer.
class StderrMessageBox : public MessageBox {
 public:
  explicit StderrMessageBox(std::ostream& out = std::cerr) : out_(out) {}
  void showMessage(std::string_view text) override;

 private:
  std::ostream& out_;
};

}  // namespace tessaly::platform
