/*
 * Shows a modal error box with the given buttons and returns the index of the one pressed,
 * converting every CP1252 string to UTF-8 first; -1 means video is not up or the box could not be
 * shown.
 */
#include <SDL.h>

#include <string>
#include <vector>

#include "base/Cp1252.h"
#include "platform/ButtonDialog.h"

namespace tessaly::platform {

int showButtonDialog(std::string_view title, std::string_view text, std::span<const std::string_view> buttons,
                     int defaultButton, int escapeButton) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return -1;
  // All labels are converted before any button data is built, because each entry keeps a pointer
  // into its label's string.
  std::vector<std::string> labels;
  for (std::string_view b : buttons) labels.push_back(base::cp1252ToUtf8(b));
  std::vector<SDL_MessageBoxButtonData> data;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    Uint32 flags = 0;
    if (static_cast<int>(i) == defaultButton) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (static_cast<int>(i) == escapeButton) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    data.push_back({flags, static_cast<int>(i), labels[i].c_str()});
  }
  const std::string caption = base::cp1252ToUtf8(title), message = base::cp1252ToUtf8(text);
  const SDL_MessageBoxData box{SDL_MESSAGEBOX_ERROR, nullptr, caption.c_str(), message.c_str(),
                               static_cast<int>(data.size()), data.data(), nullptr};
  int chosen = escapeButton;
  if (SDL_ShowMessageBox(&box, &chosen) != 0) return -1;
  // SDL reports a negative choice when the box is closed without a button, and that counts as the
  // escape button.
  return chosen < 0 ? escapeButton : chosen;
}

}  // namespace tessaly::platform
