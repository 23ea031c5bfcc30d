/*
 * Reads, writes, replays and records input as a line-based text recording. Each line holds a step
 * number, a kind name from kKinds and that kind's fixed count of integers; a joystick line also
 * carries a whole reading. readInputRecording parses a stream into events whose steps never
 * decrease, and formatInputEvent writes the same form back. InputReplay moves a cursor through the
 * parsed events, handing each to the window handlers once its step is reached, and keeps joystick
 * readings in a map that read answers from. InputRecorder sits between the window and its real
 * handlers: it writes each event stamped with the step after the shared current-step counter, then
 * passes it on, and writes joystick readings only when they change.
 */
#include "world/InputRecording.h"

#include <array>
#include <sstream>
#include <stdexcept>

namespace tessaly::world {

namespace {

using Kind = InputEvent::Kind;

// One row of the table that both the reader and the writer use, so a line written by
// formatInputEvent parses back through readEvent.
struct KindName {
  Kind kind;
  const char* name;
  int numbers;  // how many integers follow the name
};

// Keep in the order of InputEvent::Kind.
constexpr std::array<KindName, 11> kKinds = {{
    {Kind::KeyDown, "key-down", 1},
    {Kind::KeyUp, "key-up", 1},
    {Kind::Character, "char", 1},
    {Kind::MouseMove, "mouse", 2},
    {Kind::ButtonDown, "button-down", 1},
    {Kind::ButtonUp, "button-up", 1},
    {Kind::WheelUp, "wheel-up", 0},
    {Kind::WheelDown, "wheel-down", 0},
    {Kind::Close, "close", 0},
    {Kind::Joystick, "joystick", 1},
    {Kind::NoJoystick, "no-joystick", 1},
}};

// Indexes the table by the enum's value, so this only holds while the kKinds rows stay in enum
// order; for example Kind::WheelUp has value 6 and lands on the "wheel-up" row.
const KindName& nameOf(Kind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

// Reads the reading's fields in the order formatInputEvent writes them: axis count, button count,
// a 0 or 1 pov flag, one value per element of axes, then buttons, pov and the name.
bool readJoystick(std::istringstream& line, platform::JoystickReading& j) {
  int hasPov = 0;
  if (!(line >> j.axisCount >> j.buttonCount >> hasPov)) return false;
  for (std::uint32_t& axis : j.axes)
    if (!(line >> axis)) return false;
  if (!(line >> j.buttons >> j.pov)) return false;
  j.hasPov = hasPov != 0;
  // The name takes the rest of the line, inner spaces included, after the separating whitespace is
  // skipped; its read result is not checked, so a line that ends after pov still succeeds.
  std::getline(line >> std::ws, j.name);
  return true;
}

// Example: "12 mouse 40 -3" gives step 12, MouseMove, a 40 and b -3. A step below 1, a name with
// no row, too few integers, or leftover tokens on a non-joystick line all return false.
bool readEvent(const std::string& text, InputEvent& e) {
  std::istringstream line(text);
  std::string name;
  if (!(line >> e.step >> name) || e.step < 1) return false;
  for (const KindName& k : kKinds) {
    if (name != k.name) continue;
    e.kind = k.kind;
    if (k.numbers >= 1 && !(line >> e.a)) return false;
    if (k.numbers >= 2 && !(line >> e.b)) return false;
    if (k.kind == Kind::Joystick) return readJoystick(line, e.joystick);
    std::string rest;
    return !(line >> rest);
  }
  return false;
}

}  // namespace

// Blank lines and lines whose first non-blank character is '#' are skipped, including the header
// the recorder writes. The line number counts skipped lines too, so an error names the real line
// of the file. Equal steps may repeat, but a smaller step than the last one throws.
std::vector<InputEvent> readInputRecording(std::istream& in) {
  std::vector<InputEvent> events;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    const std::size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string::npos || text[start] == '#') continue;
    InputEvent e;
    if (!readEvent(text, e)) throw std::runtime_error("line " + std::to_string(number) + " cannot be read: " + text);
    if (!events.empty() && e.step < events.back().step)
      throw std::runtime_error("line " + std::to_string(number) + " goes back to an earlier step");
    events.push_back(e);
  }
  return events;
}

std::string formatInputEvent(const InputEvent& e) {
  const KindName& k = nameOf(e.kind);
  std::ostringstream out;
  out << e.step << ' ' << k.name;
  if (k.numbers >= 1) out << ' ' << e.a;
  if (k.numbers >= 2) out << ' ' << e.b;
  if (e.kind == Kind::Joystick) {
    const platform::JoystickReading& j = e.joystick;
    out << ' ' << j.axisCount << ' ' << j.buttonCount << ' ' << (j.hasPov ? 1 : 0);
    for (const std::uint32_t axis : j.axes) out << ' ' << axis;
    out << ' ' << j.buttons << ' ' << j.pov;
    if (!j.name.empty()) out << ' ' << j.name;
  }
  return out.str();
}

// The cursor only moves forward, so each event is delivered once even when deliver is called again
// with the same step, and every step skipped between calls is caught up by the <= test. Joystick
// events never reach the window; they only change the map that read answers from.
void InputReplay::deliver(std::int64_t step, platform::WindowEvents& to) {
  for (; next_ < events_.size() && events_[next_].step <= step; ++next_) {
    const InputEvent& e = events_[next_];
    switch (e.kind) {
      case Kind::KeyDown: to.keyChanged(e.a, true); break;
      case Kind::KeyUp: to.keyChanged(e.a, false); break;
      case Kind::Character: to.character(static_cast<std::uint8_t>(e.a)); break;
      case Kind::MouseMove: to.mouseMoved(e.a, e.b); break;
      case Kind::ButtonDown: to.mouseButtonChanged(e.a, true); break;
      case Kind::ButtonUp: to.mouseButtonChanged(e.a, false); break;
      case Kind::WheelUp: to.mouseWheel(true); break;
      case Kind::WheelDown: to.mouseWheel(false); break;
      case Kind::Close: to.closeRequested(); break;
      case Kind::Joystick: joysticks_[e.a] = e.joystick; break;
      case Kind::NoJoystick: joysticks_.erase(e.a); break;
    }
  }
}

// Recorded joystick ids are index + 1, as the recorder writes them, so index 0 looks up id 1. No
// reading yet, or a no-joystick event, gives nullopt.
std::optional<platform::JoystickReading> InputReplay::read(int index) {
  const auto found = joysticks_.find(index + 1);
  if (found == joysticks_.end()) return std::nullopt;
  return found->second;
}

InputRecorder::InputRecorder(const std::string& path, platform::WindowEvents& to, platform::Joysticks* joysticks,
                             const std::int64_t& currentStep)
    : out_(path), to_(to), joysticks_(joysticks), currentStep_(currentStep) {
  // The header starts with '#', so readInputRecording skips it. The current step is held by
  // reference, so its owner must outlive the recorder and keep the value up to date.
  if (!out_) throw std::runtime_error("cannot write the input recording " + path);
  out_ << "# tessaly input recording: STEP EVENT [VALUES]\n";
}

// Events arrive while a step runs or during the wait after it: either way the step they first
// reach is the next one the loop runs.
void InputRecorder::write(InputEvent event) {
  // Example: an event arriving while the counter reads 5 is written for step 6, and replay
  // delivers it before step 6 runs. The flush after each line keeps the file complete up to the
  // last event even if it is never closed.
  event.step = currentStep_ + 1;
  out_ << formatInputEvent(event) << '\n';
  out_.flush();
}

void InputRecorder::closeRequested() {
  // The step given here is 0; write replaces it, as in every handler below, and the event is
  // written before it is forwarded.
  write({0, Kind::Close, 0, 0, {}});
  to_.closeRequested();
}

void InputRecorder::keyChanged(int virtualKey, bool down) {
  write({0, down ? Kind::KeyDown : Kind::KeyUp, virtualKey, 0, {}});
  to_.keyChanged(virtualKey, down);
}

void InputRecorder::character(std::uint8_t ch) {
  write({0, Kind::Character, ch, 0, {}});
  to_.character(ch);
}

void InputRecorder::mouseMoved(int x, int y) {
  write({0, Kind::MouseMove, x, y, {}});
  to_.mouseMoved(x, y);
}

void InputRecorder::mouseButtonChanged(int button, bool down) {
  write({0, down ? Kind::ButtonDown : Kind::ButtonUp, button, 0, {}});
  to_.mouseButtonChanged(button, down);
}

void InputRecorder::mouseWheel(bool up) {
  write({0, up ? Kind::WheelUp : Kind::WheelDown, 0, 0, {}});
  to_.mouseWheel(up);
}

// The reading is written when it changes; the step running now reads it, so it is recorded for
// this step (the loop counts it once the step is over).
std::optional<platform::JoystickReading> InputRecorder::read(int index) {
  // Without an underlying joystick source every reading is nullopt.
  std::optional<platform::JoystickReading> reading = joysticks_ ? joysticks_->read(index) : std::nullopt;
  // A first use of an index makes an empty entry, so a first read that finds no joystick counts as
  // unchanged and writes nothing. last refers into the map, so assigning it records the new state.
  std::optional<platform::JoystickReading>& last = written_[index];
  const bool changed = reading.has_value() != last.has_value() ||
                       (reading && (reading->axes != last->axes || reading->buttons != last->buttons ||
                                    reading->pov != last->pov || reading->name != last->name));
  if (changed) {
    // A missing joystick is written with a default reading, and the id is index + 1 to match
    // InputReplay::read.
    write({0, reading ? Kind::Joystick : Kind::NoJoystick, index + 1, 0, reading.value_or(platform::JoystickReading{})});
    last = reading;
  }
  return reading;
}

}  // namespace tessaly::world
