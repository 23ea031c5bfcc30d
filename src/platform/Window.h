#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "base/Bytes.h"

namespace tessaly::platform {

// A rectangle in screen pixels.
struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ScreenRect&) const = default;
};

struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// A display mode; a field of 0 is unknown (as a refresh rate) or, in a request, "keep the
// current value".
struct DisplayMode {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  int refreshRate = 0;
  bool operator==(const DisplayMode&) const = default;
};

enum class Frame : std::uint8_t { None, Fixed, Sizeable };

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
  // The client area changed size (the player dragged the frame or maximised the window).
  virtual void resized() = 0;
  // The client area must be painted again (it was uncovered).
  virtual void exposed() = 0;
};

// The game window with its OpenGL 3.3 context. Headless windows are real but invisible (SDL's
// offscreen driver), so everything drawn is still there to be read back. Geometry is that of the
// client area in screen pixels; the frame is added around it.
class Window {
 public:
  virtual ~Window() = default;

  virtual ScreenRect clientBounds() const = 0;
  virtual void setClientBounds(const ScreenRect& bounds) = 0;
  // The smallest client size the player can drag the frame to; (0, 0) lifts the limit. The limit
  // also holds for setClientBounds, so callers lift it while they place the window themselves.
  virtual void setMinimumClientSize(int width, int height) = 0;
  // The frame in windowed mode. Which caption buttons a frame shows is the window system's choice.
  virtual void setFrame(Frame frame) = 0;
  // Borderless over the whole screen, or back to the windowed frame and bounds. False when the
  // window system refused.
  virtual bool setFullScreen(bool on) = 0;
  virtual void setStayOnTop(bool on) = 0;
  virtual bool stayOnTop() const = 0;
  virtual void setVisible(bool on) = 0;
  virtual bool visible() const = 0;
  // Whether the window has the keyboard (it is the active window). A headless window always has:
  // the replayed input stands for a player in front of it.
  virtual bool active() const = 0;
  // Windows-1252 text.
  virtual void setCaption(const std::string& caption) = 0;
  virtual const std::string& caption() const = 0;
  // A cr_ cursor code: 0 the default arrow, -1 none, -2 .. -22 the system's standard cursors.
  virtual void setCursor(int cursor) = 0;
  virtual int cursor() const = 0;

  // The screen's current mode (bits per pixel count padding: a 24-bit colour mode stored in 32-bit
  // words reports 32).
  virtual DisplayMode displayMode() const = 0;
  // Switches to the listed full-screen mode that matches every non-zero field of `wanted` and the
  // current mode in the others; with `testOnly` it only tells whether such a mode exists.
  virtual bool changeDisplayMode(const DisplayMode& wanted, bool testOnly) = 0;
  // Back to the mode the desktop had when the window opened.
  virtual void restoreDisplayMode() = 0;

  virtual ScreenPoint mouseOnScreen() const = 0;
  virtual void setMouseOnScreen(const ScreenPoint& position) = 0;

  // Makes the window's OpenGL context current. A headless window makes its context only here,
  // the first time something is to be drawn: loading the GPU driver is most of a short run's time.
  virtual void openContext() = 0;
  // Swaps wait for the vertical blank when on.
  virtual void setSynchronised(bool on) = 0;
  // Blocks until the next vertical blank; returns at once where its time is not known.
  virtual void waitVerticalBlank() = 0;
  virtual void swapBuffers() = 0;
  // Drains the pending messages into `events` ("process pending window messages").
  virtual void processMessages(WindowEvents& events) = 0;
};

// Throws std::runtime_error with the reason when no window or OpenGL context can be made (openContext
// throws likewise). The window starts hidden.
std::unique_ptr<Window> openGameWindow(bool headless, int width, int height);

}  // namespace tessaly::platform
