#pragma once
#include <SDL.h>

#include <vector>

namespace tessaly::platform::sdl {

// The Windows virtual-key code a key message carries for an SDL key, or 0 when games have no
// code for it. Like the key messages games were made for, modifiers arrive as the generic shift,
// control and alt codes, and the numeric keypad as navigation keys while Num Lock is off.
int virtualKeyOf(const SDL_Keysym& key);
// The physical keys behind a virtual-key code: both shifts for the generic shift code, one key
// for the left and right codes.
std::vector<SDL_Scancode> scancodesOf(int virtualKey);

}  // namespace tessaly::platform::sdl
