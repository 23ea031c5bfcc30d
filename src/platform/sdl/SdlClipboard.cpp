#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

#include "base/Cp1252.h"

namespace tessaly::platform {

namespace {

bool haveVideo() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

bool SdlClipboard::hasText() {
  return haveVideo() ? SDL_HasClipboardText() == SDL_TRUE : fallback_.hasText();
}

std::string SdlClipboard::text() {
  if (!haveVideo()) return fallback_.text();
  // SDL hands out a copy that we must free, and an empty string when there is no text.
  char* utf8 = SDL_GetClipboardText();
  if (!utf8) return {};
  std::string text = base::utf8ToCp1252(utf8);
  SDL_free(utf8);
  return text;
}

void SdlClipboard::setText(std::string_view text) {
  if (haveVideo()) {
    SDL_SetClipboardText(base::cp1252ToUtf8(text).c_str());
  } else {
    fallback_.setText(text);
  }
}

}  // namespace tessaly::platform
