#include "platform/sdl/DisplayModes.h"

namespace tessaly::platform::sdl {

DisplayMode modeOf(const SDL_DisplayMode& mode) {
  return {mode.w, mode.h, static_cast<int>(SDL_BYTESPERPIXEL(mode.format)) * 8, mode.refresh_rate};
}

std::optional<SDL_DisplayMode> findDisplayMode(int display, const DisplayMode& target) {
  auto matches = [&](const SDL_DisplayMode& mode) {
    const DisplayMode m = modeOf(mode);
    return m.width == target.width && m.height == target.height && m.bitsPerPixel == target.bitsPerPixel &&
           (target.refreshRate == 0 || m.refreshRate == target.refreshRate);
  };
  SDL_DisplayMode mode;
  // Some drivers list no modes at all; the desktop's own mode is always one to switch to.
  if (SDL_GetDesktopDisplayMode(display, &mode) == 0 && matches(mode)) return mode;
  const int count = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < count; ++i)
    if (SDL_GetDisplayMode(display, i, &mode) == 0 && matches(mode)) return mode;
  return std::nullopt;
}

}  // namespace tessaly::platform::sdl
