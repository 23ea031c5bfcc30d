#pragma once
#include <SDL.h>

namespace tessaly::platform::sdl {

// The SDL system cursor that stands in for a cr_ cursor code (0 and -2 .. -22; other codes give
// the arrow). cr_none (-1) is not a cursor but hiding it; callers handle it first.
SDL_SystemCursor systemCursorOf(int cursor);

}  // namespace tessaly::platform::sdl
