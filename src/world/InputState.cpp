/*
 * Applies window input to InputState. Key codes pass through keyMap before touching the key
 * arrays, characters edit a bounded typed string, and only buttons 1 to 3 change the button
 * arrays. Held flags persist across steps until a release, while the pressed, released and wheel
 * flags last one step and endOfStep clears them. clear resets all of these but leaves keyMap and
 * the mouse positions as they are.
 */
#include "world/InputState.h"

namespace tessaly::world {

namespace {

constexpr std::size_t kKeptCharacters = 1024;
constexpr std::int32_t kEscape = 27;
constexpr std::uint8_t kBackspace = 8;

// Codes are checked both before and after mapping, so a keyMap entry set outside 0 to 255 makes
// that key do nothing.
bool isKey(std::int32_t code) { return code >= 0 && code <= 255; }
bool isButton(std::int32_t button) { return button >= 1 && button <= 3; }

}  // namespace

std::array<std::int32_t, 256> InputState::identityMap() {
  std::array<std::int32_t, 256> map{};
  for (std::size_t i = 0; i < map.size(); ++i) map[i] = static_cast<std::int32_t>(i);
  return map;
}

void InputState::keyDown(std::int32_t code) {
  if (!isKey(code)) return;
  const std::int32_t c = keyMap[static_cast<std::size_t>(code)];
  if (!isKey(c)) return;
  keyboardLastKey = c;
  keyboardKey = c;
  // Auto-repeat arrives as further key downs: only the first one presses.
  if (!keyHeld[static_cast<std::size_t>(c)]) keyPressed[static_cast<std::size_t>(c)] = true;
  keyHeld[static_cast<std::size_t>(c)] = true;
}

void InputState::keyUp(std::int32_t code) {
  if (!isKey(code)) return;
  const std::int32_t c = keyMap[static_cast<std::size_t>(code)];
  if (!isKey(c)) return;
  // keyboardKey drops to 0 only when the released key is the current one; releasing some other key
  // leaves it.
  if (c == keyboardKey) keyboardKey = 0;
  keyHeld[static_cast<std::size_t>(c)] = false;
  keyReleased[static_cast<std::size_t>(c)] = true;
}

void InputState::character(std::uint8_t ch) {
  // Every byte, control bytes included, becomes the last character. Backspace (8) removes the last
  // kept character, other bytes below 32 are not stored, and the rest are appended.
  keyboardLastChar = std::string(1, static_cast<char>(ch));
  // The trim comes before the new character, so the string can hold one more than it keeps.
  if (keyboardString.size() > kKeptCharacters) keyboardString.erase(0, keyboardString.size() - kKeptCharacters);
  if (ch == kBackspace) {
    if (!keyboardString.empty()) keyboardString.pop_back();
  } else if (ch >= 32) {
    keyboardString.push_back(static_cast<char>(ch));
  }
}

void InputState::buttonDown(std::int32_t button) {
  if (!isButton(button)) return;
  mouseLastButton = button;
  mouseButton = button;
  buttonHeld[static_cast<std::size_t>(button)] = true;
  // Unlike keys, a button down marks a press even when the button is already held.
  buttonPressed[static_cast<std::size_t>(button)] = true;
}

void InputState::buttonUp(std::int32_t button) {
  if (!isButton(button)) return;
  // Any button release clears mouseButton, even when another button is still held.
  mouseButton = 0;
  buttonHeld[static_cast<std::size_t>(button)] = false;
  buttonReleased[static_cast<std::size_t>(button)] = true;
}

void InputState::escapeHeld() {
  // Neither keyPressed nor keyReleased is set, so code watching for a press or release of Escape
  // does not see it.
  keyHeld[kEscape] = true;
  keyboardKey = kEscape;
  keyboardLastKey = kEscape;
}

void InputState::clear() {
  keyboardString.clear();
  keyboardLastKey = 0;
  keyboardKey = 0;
  keyboardLastChar.clear();
  keyHeld = {};
  keyPressed = {};
  keyReleased = {};
  mouseLastButton = 0;
  mouseButton = 0;
  buttonHeld = {};
  buttonPressed = {};
  buttonReleased = {};
  wheelUp = false;
  wheelDown = false;
}

void InputState::endOfStep() {
  keyPressed = {};
  keyReleased = {};
  buttonPressed = {};
  buttonReleased = {};
  wheelUp = false;
  wheelDown = false;
}

}  // namespace tessaly::world
