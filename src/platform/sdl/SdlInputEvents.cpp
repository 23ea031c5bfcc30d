/*
 * Translates one SDL input event into calls on the game's WindowEvents handlers: virtual keys plus
 * the control characters of a few keys, typed text as CP1252 bytes, the mouse position before each
 * button change, and the wheel as a single direction.
 */
#include "platform/sdl/SdlInputEvents.h"

#include "base/Cp1252.h"
#include "platform/sdl/VirtualKeys.h"

namespace tessaly::platform::sdl {

namespace {

// Keys that type a control character, which arrives with the key rather than as text.
std::uint8_t controlCharacterOf(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_TAB: return 9;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return 13;
    case SDL_SCANCODE_ESCAPE: return 27;
    default: return 0;
  }
}

int buttonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
  }
}

}  // namespace

bool deliverInputEvent(const SDL_Event& e, WindowEvents& events) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      // A key with no virtual key sends no key change but still counts as handled; control
      // characters go out on press only.
      if (const int vk = virtualKeyOf(e.key.keysym)) events.keyChanged(vk, down);
      if (down)
        if (const std::uint8_t ch = controlCharacterOf(e.key.keysym.scancode)) events.character(ch);
      return true;
    }
    case SDL_TEXTINPUT:
      for (const char ch : base::utf8ToCp1252(e.text.text)) events.character(static_cast<std::uint8_t>(ch));
      return true;
    case SDL_MOUSEMOTION: events.mouseMoved(e.motion.x, e.motion.y); return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // The position is sent first so the button handler sees where the click happened; buttons
      // other than left, right and middle are dropped, though the event is still consumed.
      events.mouseMoved(e.button.x, e.button.y);
      if (const int button = buttonOf(e.button.button)) events.mouseButtonChanged(button, e.type == SDL_MOUSEBUTTONDOWN);
      return true;
    case SDL_MOUSEWHEEL:
      // Only vertical scrolling counts: a flipped device's y is negated and the handler gets true
      // for a positive result, so y = 2 on a flipped device gives -2 and false.
      if (e.wheel.y != 0) events.mouseWheel((e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y) > 0);
      return true;
    default: return false;
  }
}

}  // namespace tessaly::platform::sdl
