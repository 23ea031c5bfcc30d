#include "platform/sdl/SdlMessageBox.h"

#include <SDL.h>

#include "base/Cp1252.h"

namespace tessaly::platform {

void SdlMessageBox::showMessage(std::string_view text) {
  // A plain box: no icon, one OK button.
  if (SDL_ShowSimpleMessageBox(0, base::cp1252ToUtf8(title_).c_str(), base::cp1252ToUtf8(text).c_str(),
                               nullptr) != 0)
    fallback_.showMessage(text);
}

}  // namespace tessaly::platform
