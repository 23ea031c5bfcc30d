#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "base/Bytes.h"

namespace tessaly::platform {

// What the window tells the game while its pending messages are processed.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  virtual void closeRequested() = 0;
  // `virtualKey` is the Windows virtual-key code games test for (37 for the left arrow).
  virtual void keyChanged(int virtualKey, bool down) = 0;
  // A typed character as a Windows-1252 byte (8 for backspace, 13 for return).
  virtual void character(std::uint8_t ch) = 0;
  // The mouse in client-area pixels.
  virtual void mouseMoved(int x, int y) = 0;
  // Buttons 1 left, 2 right, 3 middle.
  virtual void mouseButtonChanged(int button, bool down) = 0;
  virtual void mouseWheel(bool up) = 0;
};

// The game window with its OpenGL 3.3 context. Headless windows are real but invisible (SDL's
// offscreen driver), so everything drawn is still there to be read back.
class Window {
 public:
  virtual ~Window() = default;
  virtual void setClientSize(int width, int height) = 0;
  virtual void setCaption(const std::string& caption) = 0;
  virtual void show() = 0;
  virtual void swapBuffers() = 0;
  // Drains the pending messages into `events` ("process pending window messages").
  virtual void processMessages(WindowEvents& events) = 0;
};

// Throws std::runtime_error with the reason when no window or OpenGL context can be made.
std::unique_ptr<Window> openGameWindow(bool headless, int width, int height);

}  // namespace tessaly::platform
