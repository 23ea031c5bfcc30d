/*
 * Implements the script functions for keyboard, mouse and joystick input and registers them as one
 * family. The check functions read the per-frame arrays in the world's InputState. Direct and
 * simulated keyboard calls, and every joystick query, go through platform objects held by the
 * world; when one is absent, the function does nothing or returns zero or a fixed default. The
 * clear and wait functions pump window messages first, so that pending input is processed before
 * they change or read the state.
 */
#include <array>
#include <optional>

#include "platform/Clock.h"
#include "platform/Joystick.h"
#include "platform/Keyboard.h"
#include "runtime/Runtime.h"
#include "world/Conversions.h"
#include "world/World.h"
#include "world/WorldFunctions.h"

namespace tessaly::world {

namespace {

using script::Call;
using script::RValue;

InputState& input(Call& call) { return world(call.rt).input; }

// Without a display nothing is pumped and the call does nothing.
void processMessages(Call& call) {
  if (WorldDisplay* display = world(call.rt).display) display->processMessages();
}

// keyboard_check and its pressed and released forms: 0 asks for no key, 1 for any key.
template <std::array<bool, 256> InputState::*States>
void keyCheck(Call& call, RValue& result) {
  const std::array<bool, 256>& states = input(call).*States;
  const std::int32_t key = argInt(call, 0);
  bool any = false;
  // The any-key test covers every slot of the array, including slots 0 and 1.
  for (const bool s : states) any = any || s;
  bool answer = false;
  if (key == 0) answer = !any;
  else if (key == 1) answer = any;
  else if (key >= 2 && key <= 255) answer = states[static_cast<std::size_t>(key)];
  result.setReal(answer ? 1 : 0);
}

// mouse_check_button and its forms: -1 asks for any button, 0 for none.
template <std::array<bool, 4> InputState::*States>
void buttonCheck(Call& call, RValue& result) {
  const std::array<bool, 4>& states = input(call).*States;
  const std::int32_t button = argInt(call, 0);
  // Slot 0 is not part of the any-button test; buttons are numbered 1 to 3.
  const bool any = states[1] || states[2] || states[3];
  bool answer = false;
  if (button == -1) answer = any;
  else if (button == 0) answer = !any;
  else if (button >= 1 && button <= 3) answer = states[static_cast<std::size_t>(button)];
  result.setReal(answer ? 1 : 0);
}

void keyboard_check_direct(Call& call, RValue& result) {
  platform::Keyboard* keyboard = world(call.rt).keyboard;
  // Without a platform keyboard, every key reads as up.
  result.setReal(keyboard && keyboard->keyDown(argInt(call, 0)) ? 1 : 0);
}

void keyboard_get_numlock(Call& call, RValue& result) {
  platform::Keyboard* keyboard = world(call.rt).keyboard;
  result.setReal(keyboard && keyboard->numLock() ? 1 : 0);
}

void keyboard_set_numlock(Call& call, RValue&) {
  if (platform::Keyboard* keyboard = world(call.rt).keyboard) keyboard->setNumLock(argFlag(call, 0));
}

template <bool Down>
void keyboard_key_simulate(Call& call, RValue&) {
  if (platform::Keyboard* keyboard = world(call.rt).keyboard) keyboard->simulate(argInt(call, 0), Down);
}

void keyboard_set_map(Call& call, RValue&) {
  const std::int32_t key = argInt(call, 0);
  if (key >= 0 && key <= 255) input(call).keyMap[static_cast<std::size_t>(key)] = argInt(call, 1);
}

void keyboard_get_map(Call& call, RValue& result) {
  const std::int32_t key = argInt(call, 0);
  // Codes outside 0..255 map to themselves; for example, 300 reads back 300.
  result.setReal(key >= 0 && key <= 255 ? input(call).keyMap[static_cast<std::size_t>(key)] : key);
}

// Resets the whole table to the identity map, not just one key.
void keyboard_unset_map(Call& call, RValue&) { input(call).keyMap = InputState::identityMap(); }

void keyboard_clear(Call& call, RValue&) {
  processMessages(call);
  const std::int32_t key = argInt(call, 0);
  // Messages are pumped before the range check, so a call with an out-of-range key still processes
  // pending input.
  if (key < 0 || key > 255) return;
  InputState& in = input(call);
  const auto i = static_cast<std::size_t>(key);
  in.keyHeld[i] = in.keyPressed[i] = in.keyReleased[i] = false;
}

void mouse_clear(Call& call, RValue&) {
  processMessages(call);
  const std::int32_t button = argInt(call, 0);
  // Only buttons 1 to 3 can be cleared; slot 0 is never touched.
  if (button < 1 || button > 3) return;
  InputState& in = input(call);
  const auto i = static_cast<std::size_t>(button);
  in.buttonHeld[i] = in.buttonPressed[i] = in.buttonReleased[i] = false;
}

// keyboard_wait and mouse_wait: forget the last one, then wait for a new one.
template <std::int32_t InputState::*Last>
void waitFor(Call& call, RValue& result) {
  InputState& in = input(call);
  // Zeroing first means a key or button seen earlier does not end the wait, since zero counts as
  // nothing received yet.
  in.*Last = 0;
  World& w = world(call.rt);
  // Without a window nothing can ever arrive.
  while (w.display && in.*Last == 0) {
    w.display->processMessages();
    // Checking right after pumping means a result that has arrived does not cost another 50 ms
    // sleep.
    if (in.*Last != 0) break;
    platform::sleepMicroseconds(50000);
  }
  result.setReal(in.*Last);
}

void io_clear(Call& call, RValue&) {
  processMessages(call);
  // Pumping first folds queued messages into the state before it is cleared.
  input(call).clear();
}

void io_handle(Call& call, RValue&) { processMessages(call); }

template <bool InputState::*Flag>
void wheel(Call& call, RValue& result) {
  result.setReal(input(call).*Flag ? 1 : 0);
}

// Joystick id 2 is the second joystick; anything else the first.
std::optional<platform::JoystickReading> joystick(Call& call) {
  platform::Joysticks* joysticks = world(call.rt).joysticks;
  if (!joysticks) return std::nullopt;
  // Any id other than 2, including 0 and 1, reads platform stick 0.
  return joysticks->read(argInt(call, 0) == 2 ? 1 : 0);
}

// A stick exists when the platform returns a reading for it.
void joystick_exists(Call& call, RValue& result) { result.setReal(joystick(call) ? 1 : 0); }

void joystick_name(Call& call, RValue& result) {
  const auto j = joystick(call);
  result.setString(script::RString(j ? j->name : std::string()));
}

void joystick_axes(Call& call, RValue& result) {
  const auto j = joystick(call);
  result.setReal(j ? j->axisCount : 0);
}

void joystick_buttons(Call& call, RValue& result) {
  const auto j = joystick(call);
  result.setReal(j ? j->buttonCount : 0);
}

void joystick_has_pov(Call& call, RValue& result) {
  const auto j = joystick(call);
  result.setReal(j && j->hasPov ? 1 : 0);
}

// The numeric-keypad code of the stick's direction: 97..105, 101 in the middle.
void joystick_direction(Call& call, RValue& result) {
  const auto j = joystick(call);
  if (!j) return result.setReal(101);
  // Each raw axis is split into three bands and the two bands are combined like a keypad. For
  // example, x 10000 (h 1) with y 10000 (v 6) gives 96 + 7 = 103, while x 30000 with y 30000 gives
  // 96 + 3 + 2 = 101.
  const std::uint32_t x = j->axes[0];
  const std::uint32_t y = j->axes[1];
  const int v = y <= 19999 ? 6 : (y <= 44000 ? 3 : 0);
  const int h = x < 20000 ? 1 : (x > 44000 ? 3 : 2);
  result.setReal(96 + v + h);
}

void joystick_check_button(Call& call, RValue& result) {
  const auto j = joystick(call);
  const std::int32_t button = argInt(call, 1);
  // Button n tests bit n-1 of the button mask, so button 3 tests bit 2. Numbers outside 1..32
  // answer false.
  result.setReal(j && button >= 1 && button <= 32 && (j->buttons & (1u << (button - 1))) ? 1 : 0);
}

template <std::size_t Axis>
void joystick_pos(Call& call, RValue& result) {
  const auto j = joystick(call);
  // Maps the raw axis onto roughly -1..1: 0 gives -1, 32767 gives 0 and 65534 gives 1.
  result.setReal(j ? j->axes[Axis] / 32767.0 - 1 : 0);
}

void joystick_pov(Call& call, RValue& result) {
  const auto j = joystick(call);
  // Readings above 36000 give -1; otherwise the value is divided by 100, so 9000 gives 90.
  result.setReal(j && j->pov <= 36000 ? j->pov / 100.0 : -1);
}

constexpr script::FunctionSpec kInputFunctions[] = {
    {"keyboard_check", keyCheck<&InputState::keyHeld>, 1},
    {"keyboard_check_pressed", keyCheck<&InputState::keyPressed>, 1},
    {"keyboard_check_released", keyCheck<&InputState::keyReleased>, 1},
    {"keyboard_check_direct", keyboard_check_direct, 1},
    {"keyboard_get_numlock", keyboard_get_numlock, 0},
    {"keyboard_set_numlock", keyboard_set_numlock, 1},
    {"keyboard_key_press", keyboard_key_simulate<true>, 1},
    {"keyboard_key_release", keyboard_key_simulate<false>, 1},
    {"keyboard_set_map", keyboard_set_map, 2},
    {"keyboard_get_map", keyboard_get_map, 1},
    {"keyboard_unset_map", keyboard_unset_map, 0},
    {"keyboard_clear", keyboard_clear, 1},
    {"keyboard_wait", waitFor<&InputState::keyboardLastKey>, 0},
    {"mouse_check_button", buttonCheck<&InputState::buttonHeld>, 1},
    {"mouse_check_button_pressed", buttonCheck<&InputState::buttonPressed>, 1},
    {"mouse_check_button_released", buttonCheck<&InputState::buttonReleased>, 1},
    {"mouse_wheel_up", wheel<&InputState::wheelUp>, 0},
    {"mouse_wheel_down", wheel<&InputState::wheelDown>, 0},
    {"mouse_clear", mouse_clear, 1},
    {"mouse_wait", waitFor<&InputState::mouseLastButton>, 0},
    {"io_clear", io_clear, 0},
    {"io_handle", io_handle, 0},
    {"joystick_exists", joystick_exists, 1},
    {"joystick_name", joystick_name, 1},
    {"joystick_axes", joystick_axes, 1},
    {"joystick_buttons", joystick_buttons, 1},
    {"joystick_has_pov", joystick_has_pov, 1},
    {"joystick_direction", joystick_direction, 1},
    {"joystick_check_button", joystick_check_button, 2},
    {"joystick_xpos", joystick_pos<0>, 1},
    {"joystick_ypos", joystick_pos<1>, 1},
    {"joystick_zpos", joystick_pos<2>, 1},
    {"joystick_rpos", joystick_pos<3>, 1},
    {"joystick_upos", joystick_pos<4>, 1},
    {"joystick_vpos", joystick_pos<5>, 1},
    {"joystick_pov", joystick_pov, 1},
};

}  // namespace

void registerInputFunctions(script::FunctionRegistry& registry) { registry.registerFamily(kInputFunctions); }

}  // namespace tessaly::world
