#pragma once
#include <SDL.h>

#include <optional>

#include "platform/Window.h"

namespace tessaly::platform::sdl {

// Bits per pixel as games count them: the storage size, so 24-bit colour in 32-bit words is 32.
DisplayMode modeOf(const SDL_DisplayMode& mode);

// The mode of `display` (its full-screen modes, or the desktop's own) with exactly the size and
// depth of `target`, and its refresh rate unless that is 0.
std::optional<SDL_DisplayMode> findDisplayMode(int display, const DisplayMode& target);

}  // namespace tessaly::platform::sdl
