/*
 * Turns the current input state into events through three phase functions. Each phase fires events
 * only for objects listed as having them. It uses PerformEventListed for events that every such
 * instance gets, and ForEachListed with a hit test for mouse events that require the pointer to be
 * over the instance. The joystick phase reuses mouse event numbers for stick directions and
 * buttons.
 */
#include "world/InputPhases.h"

#include <array>

#include "platform/Joystick.h"
#include "runtime/Runtime.h"
#include "world/EventDispatch.h"
#include "world/World.h"

namespace tessaly::world {

namespace {

constexpr std::int32_t kNoKey = 0;
constexpr std::int32_t kAnyKey = 1;
constexpr std::int32_t kFirstKey = 8;

// One keyboard event kind over every key in the given states, then "no key" or "any key".
void keyEvents(Runtime& rt, std::int32_t type, const std::array<bool, 256>& first, const std::array<bool, 256>* second) {
  bool any = false;
  // Scanning starts at code 8, so codes 0 and 1 are never fired as keys. They are used for the
  // no-key and any-key events fired after the loop.
  for (std::int32_t code = kFirstKey; code < 256; ++code) {
    const auto i = static_cast<std::size_t>(code);
    if (!first[i] && !(second && (*second)[i])) continue;
    any = true;
    PerformEventListed(rt, type, code);
  }
  // Exactly one of the two fires per call: any-key once at least one code has fired, no-key
  // otherwise.
  PerformEventListed(rt, type, any ? kAnyKey : kNoKey);
}

// Mouse events numbered as games know them.
constexpr std::int32_t kButtonEvent = 0;      // + button - 1
constexpr std::int32_t kNoButton = 3;
constexpr std::int32_t kPressEvent = 4;       // + button - 1
constexpr std::int32_t kReleaseEvent = 7;     // + button - 1
constexpr std::int32_t kMouseEnter = 10;
constexpr std::int32_t kMouseLeave = 11;
constexpr std::int32_t kGlobalPress = 12;
constexpr std::int32_t kGlobalRelease = 13;
constexpr std::int32_t kGlobalButton = 50;    // + button - 1
constexpr std::int32_t kGlobalPressOf = 53;   // + button - 1
constexpr std::int32_t kGlobalReleaseOf = 56; // + button - 1
constexpr std::int32_t kWheelUp = 60;
constexpr std::int32_t kWheelDown = 61;

void everyInstance(Runtime& rt, std::int32_t number) { PerformEventListed(rt, ev_mouse, number); }

void instancesAt(Runtime& rt, std::int32_t number, double x, double y) {
  const World& w = world(rt);
  ForEachListed(rt, ev_mouse, number, [&](CInstance& inst) {
    // Without a shape tester, no instance counts as under the pointer. The instance that is hit
    // acts as both self and other.
    if (w.shapes && w.shapes->containsPoint(inst, x, y)) PerformEvent(rt, &inst, &inst, ev_mouse, number);
  });
}

struct JoystickEvents {
  std::int32_t left, right, up, down, firstButton;
};
constexpr std::array<JoystickEvents, 2> kJoystickEvents = {{{16, 17, 18, 19, 21}, {31, 32, 33, 34, 36}}};
constexpr std::uint32_t kLow = 20000;
constexpr std::uint32_t kHigh = 44000;

}  // namespace

void KeyboardPhase(Runtime& rt) {
  const InputState& in = world(rt).input;
  // The keyboard event also fires for keys pressed this frame, not only for held ones. Press and
  // release events use only their own arrays.
  keyEvents(rt, ev_keyboard, in.keyHeld, &in.keyPressed);
  keyEvents(rt, ev_keypress, in.keyPressed, nullptr);
  keyEvents(rt, ev_keyrelease, in.keyReleased, nullptr);
}

void JoystickPhase(Runtime& rt) {
  platform::Joysticks* joysticks = world(rt).joysticks;
  if (!joysticks) return;
  for (std::size_t j = 0; j < kJoystickEvents.size(); ++j) {
    const std::optional<platform::JoystickReading> r = joysticks->read(static_cast<int>(j));
    if (!r) continue;
    const JoystickEvents& e = kJoystickEvents[j];
    if (r->axes[0] < kLow) PerformEventListed(rt, ev_mouse, e.left);
    if (r->axes[0] > kHigh) PerformEventListed(rt, ev_mouse, e.right);
    if (r->axes[1] < kLow) PerformEventListed(rt, ev_mouse, e.up);
    if (r->axes[1] > kHigh) PerformEventListed(rt, ev_mouse, e.down);
    // Only the first eight buttons fire events; for example, bit 0 of stick 2 fires event 36.
    for (std::int32_t b = 0; b < 8; ++b)
      if (r->buttons & (1u << b)) PerformEventListed(rt, ev_mouse, e.firstButton + b);
  }
}

void MousePhase(Runtime& rt) {
  World& w = world(rt);
  InputState& in = w.input;
  // The old position is saved before readMouse overwrites it, so the enter and leave events can
  // compare the two positions.
  in.previousMouseX = in.mouseX;
  in.previousMouseY = in.mouseY;
  w.readMouse();
  const double x = in.mouseX;
  const double y = in.mouseY;

  bool anyButton = false;
  for (std::int32_t b = 1; b <= 3; ++b) {
    const auto i = static_cast<std::size_t>(b);
    if (!in.buttonHeld[i] && !in.buttonPressed[i]) continue;
    anyButton = true;
    instancesAt(rt, kButtonEvent + b - 1, x, y);
    everyInstance(rt, kGlobalButton + b - 1);
  }
  // No Button fires for instances under the pointer only when none of buttons 1 to 3 is held or
  // pressed.
  if (!anyButton) instancesAt(rt, kNoButton, x, y);
  for (std::int32_t b = 1; b <= 3; ++b) {
    if (!in.buttonPressed[static_cast<std::size_t>(b)]) continue;
    // For example, pressing button 2 fires instance event 5, then the general global press event
    // 12, then global event 54.
    instancesAt(rt, kPressEvent + b - 1, x, y);
    everyInstance(rt, kGlobalPress);
    everyInstance(rt, kGlobalPressOf + b - 1);
  }
  for (std::int32_t b = 1; b <= 3; ++b) {
    if (!in.buttonReleased[static_cast<std::size_t>(b)]) continue;
    instancesAt(rt, kReleaseEvent + b - 1, x, y);
    everyInstance(rt, kGlobalRelease);
    everyInstance(rt, kGlobalReleaseOf + b - 1);
  }
  const double px = in.previousMouseX;
  const double py = in.previousMouseY;
  ForEachListed(rt, ev_mouse, kMouseEnter, [&](CInstance& inst) {
    // Enter requires the pointer to be inside now and outside at the previous position. Leave is
    // the reverse, so a pointer that stays still fires neither.
    if (w.shapes && w.shapes->containsPoint(inst, x, y) && !w.shapes->containsPoint(inst, px, py))
      PerformEvent(rt, &inst, &inst, ev_mouse, kMouseEnter);
  });
  ForEachListed(rt, ev_mouse, kMouseLeave, [&](CInstance& inst) {
    if (w.shapes && w.shapes->containsPoint(inst, px, py) && !w.shapes->containsPoint(inst, x, y))
      PerformEvent(rt, &inst, &inst, ev_mouse, kMouseLeave);
  });
  if (in.wheelUp) everyInstance(rt, kWheelUp);
  if (in.wheelDown) everyInstance(rt, kWheelDown);
}

}  // namespace tessaly::world
