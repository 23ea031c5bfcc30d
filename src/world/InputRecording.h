#pragma once
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Joystick.h"
#include "platform/Window.h"

namespace tessaly::world {

// One line of an input recording: what reached the window before step `step` (counting from 1).
struct InputEvent {
  enum class Kind { KeyDown, KeyUp, Character, MouseMove, ButtonDown, ButtonUp, WheelUp, WheelDown, Close, Joystick, NoJoystick };
  std::int64_t step = 0;
  Kind kind = Kind::KeyDown;
  int a = 0;  // key code, character, button, x or joystick id (1 or 2)
  int b = 0;  // y
  platform::JoystickReading joystick;
};

// Reads a recording; throws std::runtime_error naming the line that cannot be read.
std::vector<InputEvent> readInputRecording(std::istream& in);
std::string formatInputEvent(const InputEvent& event);

// Plays a recording back: the events of each step reach the window's handlers as the window
// would have delivered them, and the joysticks answer with their recorded state.
class InputReplay final : public platform::Joysticks {
 public:
  explicit InputReplay(std::vector<InputEvent> events) : events_(std::move(events)) {}
  // Delivers every event recorded for steps up to `step` not delivered yet.
  void deliver(std::int64_t step, platform::WindowEvents& to);
  std::optional<platform::JoystickReading> read(int index) override;

 private:
  std::vector<InputEvent> events_;
  std::size_t next_ = 0;
  std::map<int, platform::JoystickReading> joysticks_;
};

// Passes the window's events on and writes each one down with the step it first reaches; the
// joysticks are written whenever their reading changes.
class InputRecorder final : public platform::WindowEvents, public platform::Joysticks {
 public:
  // Throws std::runtime_error when the file cannot be written.
  InputRecorder(const std::string& path, platform::WindowEvents& to, platform::Joysticks* joysticks,
                const std::int64_t& currentStep);

  void closeRequested() override;
  void keyChanged(int virtualKey, bool down) override;
  void character(std::uint8_t ch) override;
  void mouseMoved(int x, int y) override;
  void mouseButtonChanged(int button, bool down) override;
  void mouseWheel(bool up) override;
  // The window's own changes pass on without being written: they are not input.
  void resized() override { to_.resized(); }
  void exposed() override { to_.exposed(); }
  std::optional<platform::JoystickReading> read(int index) override;

 private:
  void write(InputEvent event);

  std::ofstream out_;
  platform::WindowEvents& to_;
  platform::Joysticks* joysticks_;
  const std::int64_t& currentStep_;
  std::map<int, std::optional<platform::JoystickReading>> written_;
};

}  // namespace tessaly::world
