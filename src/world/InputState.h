#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tessaly::world {

// Keyboard, mouse-button and wheel state as the window's messages leave it and the game reads it.
// Key codes are Windows virtual-key codes; buttons are 1 left, 2 right, 3 middle.
struct InputState {
  std::array<bool, 256> keyHeld{};
  std::array<bool, 256> keyPressed{};
  std::array<bool, 256> keyReleased{};
  std::array<std::int32_t, 256> keyMap = identityMap();
  std::int32_t keyboardKey = 0;
  std::int32_t keyboardLastKey = 0;
  std::string keyboardLastChar;
  std::string keyboardString;

  std::array<bool, 4> buttonHeld{};  // index 0 unused
  std::array<bool, 4> buttonPressed{};
  std::array<bool, 4> buttonReleased{};
  std::int32_t mouseButton = 0;
  std::int32_t mouseLastButton = 0;
  bool wheelUp = false;
  bool wheelDown = false;

  // The mouse in the window's client area (window pixels), as the last message left it.
  int windowMouseX = 0;
  int windowMouseY = 0;
  // Room coordinates read at each mouse phase, and those of the phase before.
  double mouseX = 0;
  double mouseY = 0;
  double previousMouseX = 0;
  double previousMouseY = 0;

  void keyDown(std::int32_t code);
  void keyUp(std::int32_t code);
  // A typed character as a Windows-1252 byte.
  void character(std::uint8_t ch);
  void buttonDown(std::int32_t button);
  void buttonUp(std::int32_t button);
  // The close button acting as Escape: Escape held without a press.
  void escapeHeld();
  // io_clear, room start, game load, and every step the window is not active.
  void clear();
  // The last phase of every step.
  void endOfStep();

  static std::array<std::int32_t, 256> identityMap();
};

}  // namespace tessaly::world
