#pragma once
#include <SDL.h>

#include "platform/Window.h"

namespace tessaly::platform::sdl {

// Hands an SDL keyboard, text or mouse event to the game's handlers as the key, character and
// mouse messages games were made for; false for any other event.
bool deliverInputEvent(const SDL_Event& event, WindowEvents& events);

}  // namespace tessaly::platform::sdl
