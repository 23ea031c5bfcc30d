/*
 * Reads the first two joysticks on demand, opening each lazily, reopening it after it is
 * unplugged, and reporting its name, axes, buttons and first hat in the game's units.
 */
#include <SDL.h>

#include <algorithm>

#include "platform/Joystick.h"

namespace tessaly::platform {

namespace {

// The hat's direction in hundredths of a degree, clockwise from up; 65535 when centred.
std::uint32_t povOf(Uint8 hat) {
  switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return 65535;
  }
}

class SdlJoysticks final : public Joysticks {
 public:
  SdlJoysticks() { available_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0; }
  ~SdlJoysticks() override {
    for (SDL_Joystick* j : open_)
      if (j) SDL_JoystickClose(j);
    if (available_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }

  std::optional<JoystickReading> read(int index) override {
    // Without the joystick subsystem, or for any index other than 0 or 1, there is no reading.
    if (!available_ || index < 0 || index > 1) return std::nullopt;
    // Refreshes device state here, so a reading does not depend on the event loop having run.
    SDL_JoystickUpdate();
    SDL_Joystick*& joystick = open_[static_cast<std::size_t>(index)];
    if (joystick && !SDL_JoystickGetAttached(joystick)) {
      SDL_JoystickClose(joystick);
      joystick = nullptr;
    }
    if (!joystick && index < SDL_NumJoysticks()) joystick = SDL_JoystickOpen(index);
    if (!joystick) return std::nullopt;
    JoystickReading r;
    if (const char* name = SDL_JoystickName(joystick)) r.name = name;
    r.axisCount = std::max(0, SDL_JoystickNumAxes(joystick));
    r.buttonCount = std::max(0, SDL_JoystickNumButtons(joystick));
    r.hasPov = SDL_JoystickNumHats(joystick) > 0;
    for (int a = 0; a < std::min<int>(r.axisCount, static_cast<int>(r.axes.size())); ++a)
      r.axes[static_cast<std::size_t>(a)] = static_cast<std::uint32_t>(SDL_JoystickGetAxis(joystick, a) + 32768);
    // Only the first 32 buttons fit the mask; button 3 held sets bit 3, a value of 8.
    for (int b = 0; b < std::min(r.buttonCount, 32); ++b)
      if (SDL_JoystickGetButton(joystick, b)) r.buttons |= 1u << b;
    // Only the first hat is reported.
    if (r.hasPov) r.pov = povOf(SDL_JoystickGetHat(joystick, 0));
    return r;
  }

 private:
  bool available_ = false;
  std::array<SDL_Joystick*, 2> open_{};
};

}  // namespace

std::unique_ptr<Joysticks> openJoysticks() { return std::make_unique<SdlJoysticks>(); }

}  // namespace tessaly::platform
