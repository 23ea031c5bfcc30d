/*
 * Shows each error in a dialog over all the lines kept so far, and loops so that Copy and Clear
 * show the dialog again until Abort or Ignore ends it. A negative choice hands the message to the
 * standard-error window instead.
 */
#include "script/DialogErrorWindow.h"

#include <iostream>

#include "script/StderrErrorWindow.h"

namespace tessaly::script {

namespace {
enum Button { Abort, Ignore, Copy, Clear };
}

bool DialogErrorWindow::showError(std::string_view message, bool canIgnore) {
  lines_.add(message);
  for (;;) {
    // A fatal error shows no Ignore; its later buttons map back to the Button values.
    const std::string_view all[] = {"Abort", "Ignore", "Copy", "Clear"};
    const std::string_view fatal[] = {"Abort", "Copy", "Clear"};
    const std::span<const std::string_view> buttons =
        canIgnore ? std::span<const std::string_view>(all) : std::span<const std::string_view>(fatal);
    int chosen = ask_("Error Messages", lines_.text(), buttons, Abort, Abort);
    if (chosen < 0) return StderrErrorWindow(std::cerr).showError(message, canIgnore);
    // Without Ignore, choice 1 is Copy and 2 is Clear, so any choice past Abort is shifted up by
    // one to reach the Button value.
    if (!canIgnore && chosen > Abort) ++chosen;
    switch (chosen) {
      case Ignore: return true;
      case Copy:
        if (copy_) copy_(lines_.text());
        break;
      case Clear: lines_.clear(); break;
      default: return false;
    }
  }
}

}  // namespace tessaly::script
