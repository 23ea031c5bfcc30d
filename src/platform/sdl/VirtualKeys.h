#pragma once
#include <SDL.h>

namespace tessaly::platform::sdl {

// The Windows virtual-key code for an SDL key, or 0 when games have no code for it.
int virtualKeyOf(const SDL_Keysym& key);

}  // namespace tessaly::platform::sdl
