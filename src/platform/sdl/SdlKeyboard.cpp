/*
 * Answers keyboard questions from SDL's live key state and fakes key presses by pushing events
 * into SDL's queue.
 */
#include <SDL.h>

#include "platform/Keyboard.h"
#include "platform/sdl/VirtualKeys.h"

namespace tessaly::platform {

namespace {

class SdlKeyboard final : public Keyboard {
 public:
  bool keyDown(int virtualKey) override {
    // Pumping first makes the state array current; a virtual key may map to several scancodes and
    // is down when any of them is held.
    SDL_PumpEvents();
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (const SDL_Scancode sc : sdl::scancodesOf(virtualKey))
      if (sc < count && state[sc]) return true;
    return false;
  }

  bool numLock() override { return (SDL_GetModState() & KMOD_NUM) != 0; }

  void setNumLock(bool on) override {
    const int mods = SDL_GetModState();
    // Changes only the modifier flags SDL reports, not the keyboard itself.
    SDL_SetModState(static_cast<SDL_Keymod>(on ? mods | KMOD_NUM : mods & ~KMOD_NUM));
  }

  void simulate(int virtualKey, bool down) override {
    const std::vector<SDL_Scancode> keys = sdl::scancodesOf(virtualKey);
    if (keys.empty()) return;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // The fake event uses the first scancode only and reaches the game through the normal event
    // loop, like a real key.
    e.key.keysym.scancode = keys.front();
    e.key.keysym.sym = SDL_GetKeyFromScancode(keys.front());
    e.key.keysym.mod = static_cast<Uint16>(SDL_GetModState());
    SDL_PushEvent(&e);
  }
};

}  // namespace

std::unique_ptr<Keyboard> openKeyboard() { return std::make_unique<SdlKeyboard>(); }

}  // namespace tessaly::platform
