#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tessaly::platform {

// One reading of a joystick as games know it: axes from 0 to 65535 with 32767 at rest, buttons
// as bits (bit 0 is button 1) and the point-of-view hat in hundredths of a degree (65535 centred).
struct JoystickReading {
  std::string name;
  std::int32_t axisCount = 0;
  std::int32_t buttonCount = 0;
  bool hasPov = false;
  std::array<std::uint32_t, 6> axes{32767, 32767, 32767, 32767, 32767, 32767};  // x, y, z, r, u, v
  std::uint32_t buttons = 0;
  std::uint32_t pov = 65535;
};

class Joysticks {
 public:
  virtual ~Joysticks() = default;
  // Joystick 0 or 1; nothing when it cannot be read.
  virtual std::optional<JoystickReading> read(int index) = 0;
};

// The machine's joysticks and game controllers.
std::unique_ptr<Joysticks> openJoysticks();

}  // namespace tessaly::platform
