/*
 * Writes a message, laid out by ErrorLines and converted from code page 1252 to UTF-8, to the
 * stream.
 */
#include "script/StderrErrorWindow.h"

#include "base/Cp1252.h"
#include "script/ErrorLines.h"

namespace tessaly::script {

bool StderrErrorWindow::showError(std::string_view message, bool canIgnore) {
  ErrorLines lines;
  lines.add(message);
  out_ << base::cp1252ToUtf8(lines.text()) << std::flush;
  return canIgnore;
}

}  // namespace tessaly::script
