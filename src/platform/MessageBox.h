#pragma once
#include <string_view>

namespace tessaly::platform {

// The plain modal message box that loading and preparation failures use. Texts are the runner's
// own 8-bit Windows-1252 strings; implementations convert at the edge.
class MessageBox {
 public:
  virtual ~MessageBox() = default;
  virtual void showMessage(std::string_view text) = 0;
  // The caption of later boxes: the application title. Boxes without a caption ignore it.
  virtual void setTitle(std::string_view /*title*/) {}
};

}  // namespace tessaly::platform
