/*
 * Translates SDL key events into Windows virtual-key codes and back. physicalKeyOf gets a code by
 * arithmetic for letters, digits and function keys, and otherwise by a linear search of kKeys.
 * virtualKeyOf checks the keypad navigation table first and then folds the left and right modifier
 * codes into the generic ones. scancodesOf inverts physicalKeyOf by trying every scancode, so
 * kKeys drives both directions.
 */
#include "platform/sdl/VirtualKeys.h"

#include <array>

namespace tessaly::platform::sdl {

namespace {

// One table row: an SDL scancode and the virtual-key code it yields.
struct KeyCode {
  SDL_Scancode scancode;
  int virtualKey;
};

// The generic modifier codes. virtualKeyOf reports them in place of 160..165, and scancodesOf
// expands them back to both physical keys.
constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kAlt = 18;

// Keys whose code does not follow from a letter, digit or function key.
constexpr KeyCode kKeys[] = {
    {SDL_SCANCODE_BACKSPACE, 8},   {SDL_SCANCODE_TAB, 9},         {SDL_SCANCODE_CLEAR, 12},
    {SDL_SCANCODE_RETURN, 13},     {SDL_SCANCODE_KP_ENTER, 13},   {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_CAPSLOCK, 20},   {SDL_SCANCODE_ESCAPE, 27},     {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_PAGEUP, 33},     {SDL_SCANCODE_PAGEDOWN, 34},   {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_HOME, 36},       {SDL_SCANCODE_LEFT, 37},       {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_RIGHT, 39},      {SDL_SCANCODE_DOWN, 40},       {SDL_SCANCODE_SELECT, 41},
    {SDL_SCANCODE_EXECUTE, 43},    {SDL_SCANCODE_PRINTSCREEN, 44}, {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_DELETE, 46},     {SDL_SCANCODE_HELP, 47},       {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RGUI, 92},       {SDL_SCANCODE_APPLICATION, 93}, {SDL_SCANCODE_SLEEP, 95},
    {SDL_SCANCODE_KP_0, 96},       {SDL_SCANCODE_KP_1, 97},       {SDL_SCANCODE_KP_2, 98},
    {SDL_SCANCODE_KP_3, 99},       {SDL_SCANCODE_KP_4, 100},      {SDL_SCANCODE_KP_5, 101},
    {SDL_SCANCODE_KP_6, 102},      {SDL_SCANCODE_KP_7, 103},      {SDL_SCANCODE_KP_8, 104},
    {SDL_SCANCODE_KP_9, 105},      {SDL_SCANCODE_KP_MULTIPLY, 106}, {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_COMMA, 108},  {SDL_SCANCODE_KP_MINUS, 109},  {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_DIVIDE, 111}, {SDL_SCANCODE_NUMLOCKCLEAR, 144}, {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_LSHIFT, 160},    {SDL_SCANCODE_RSHIFT, 161},    {SDL_SCANCODE_LCTRL, 162},
    {SDL_SCANCODE_RCTRL, 163},     {SDL_SCANCODE_LALT, 164},      {SDL_SCANCODE_RALT, 165},
    {SDL_SCANCODE_SEMICOLON, 186}, {SDL_SCANCODE_EQUALS, 187},    {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_MINUS, 189},     {SDL_SCANCODE_PERIOD, 190},    {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192},     {SDL_SCANCODE_LEFTBRACKET, 219}, {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 221}, {SDL_SCANCODE_APOSTROPHE, 222}, {SDL_SCANCODE_NONUSBACKSLASH, 226},
};

// What the keypad's keys mean while Num Lock is off: clear in the middle, navigation around it.
constexpr KeyCode kKeypadNavigation[] = {
    {SDL_SCANCODE_KP_0, 45}, {SDL_SCANCODE_KP_1, 35}, {SDL_SCANCODE_KP_2, 40}, {SDL_SCANCODE_KP_3, 34},
    {SDL_SCANCODE_KP_4, 37}, {SDL_SCANCODE_KP_5, 12}, {SDL_SCANCODE_KP_6, 39}, {SDL_SCANCODE_KP_7, 36},
    {SDL_SCANCODE_KP_8, 38}, {SDL_SCANCODE_KP_9, 33}, {SDL_SCANCODE_KP_PERIOD, 46},
};

// Example: SDL_SCANCODE_C gives 'A' + 2 = 67, and F14 gives 124 + 1 = 125. In SDL's order, 0 comes
// after 9 and F13 is not next to F12, so both get their own checks. A scancode found nowhere gives
// 0.
int physicalKeyOf(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
  if (sc == SDL_SCANCODE_0) return '0';
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 112 + (sc - SDL_SCANCODE_F1);
  if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24) return 124 + (sc - SDL_SCANCODE_F13);
  for (const KeyCode& k : kKeys)
    if (k.scancode == sc) return k.virtualKey;
  return 0;
}

}  // namespace

// Num Lock is tested before the physical lookup so the keypad takes its navigation code. Example:
// KP_8 with Num Lock off gives 38 (up) rather than 104.
int virtualKeyOf(const SDL_Keysym& key) {
  if ((key.mod & KMOD_NUM) == 0)
    for (const KeyCode& k : kKeypadNavigation)
      if (k.scancode == key.scancode) return k.virtualKey;
  // Example: LCTRL maps to 162 here and is reported as 17.
  const int code = physicalKeyOf(key.scancode);
  switch (code) {
    case 160: case 161: return kShift;
    case 162: case 163: return kControl;
    case 164: case 165: return kAlt;
    default: return code;
  }
}

// The generic modifiers are answered directly because physicalKeyOf never returns 16, 17 or 18.
std::vector<SDL_Scancode> scancodesOf(int virtualKey) {
  switch (virtualKey) {
    case kShift: return {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT};
    case kControl: return {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL};
    case kAlt: return {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT};
    default: break;
  }
  // Each scancode after UNKNOWN is tried, so a shared code gives every key behind it: 13 gives
  // Return and keypad Enter. The keypad navigation table is not consulted, so 38 gives only the Up
  // arrow.
  std::vector<SDL_Scancode> keys;
  for (int sc = SDL_SCANCODE_UNKNOWN + 1; sc < SDL_NUM_SCANCODES; ++sc)
    if (physicalKeyOf(static_cast<SDL_Scancode>(sc)) == virtualKey) keys.push_back(static_cast<SDL_Scancode>(sc));
  return keys;
}

}  // namespace tessaly::platform::sdl
