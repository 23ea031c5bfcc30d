#include "platform/StderrMessageBox.h"

#include "base/Cp1252.h"

namespace tessaly::platform {

void StderrMessageBox::showMessage(std::string_view text) {
  // Converted to UTF-8 and flushed, so each message shows at once.
  out_ << base::cp1252ToUtf8(text) << '\n' << std::flush;
}

}  // namespace tessaly::platform
