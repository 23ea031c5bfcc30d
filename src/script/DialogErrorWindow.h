#pragma once
#include <functional>
#include <string_view>

#include "platform/ButtonDialog.h"
#include "script/ErrorLines.h"
#include "script/ErrorReport.h"

namespace tessaly::script {

// The error window ("Error Messages") as a desktop dialog that keeps its lines between errors,
// with Abort, Ignore (non-fatal errors only), Copy and Clear. Without a display it behaves like
// the headless window: the message goes to standard error and Ignore is chosen.
class DialogErrorWindow : public ErrorWindow {
 public:
  using CopyText = std::function<void(std::string_view)>;
  DialogErrorWindow(platform::ButtonDialog ask, CopyText copy) : ask_(std::move(ask)), copy_(std::move(copy)) {}
  bool showError(std::string_view message, bool canIgnore) override;

 private:
  ErrorLines lines_;
  platform::ButtonDialog ask_;
  CopyText copy_;
};

}  // namespace tessaly::script
