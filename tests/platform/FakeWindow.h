/*
 * Stands in for a platform Window in tests. Each setter stores its value in a public field and
 * each getter reads it back, so a test can both preset answers and check what the code asked for.
 * Display mode changes are checked against the fixed list in modes. Buffer swaps, vertical-blank
 * waits and message pumps are only counted, and openContext does nothing.
 */
#pragma once
// A game window without a window system: it keeps what it is told and answers like a desktop
// with a 1024 x 768 screen, including the minimum size holding for the game's own resizing.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/Window.h"

namespace tessaly::platform::testing {

class FakeWindow : public Window {
 public:
  ScreenRect bounds{100, 100, 640, 480};
  ScreenPoint minimum;
  Frame frame = Frame::Sizeable;
  bool full = false;
  bool onTop = false;
  bool shown = false;
  // What active() reports; it starts true, as if the window had the keyboard.
  bool hasKeyboard = true;
  std::string title;
  int cursorCode = 0;
  DisplayMode mode{1024, 768, 32, 60};
  std::vector<DisplayMode> modes{{1024, 768, 32, 60}, {1024, 768, 32, 75}, {800, 600, 32, 60}, {640, 480, 16, 60}};
  struct ModeRequest {
    DisplayMode wanted;
    bool testOnly;
  };
  // Each changeDisplayMode call in order, including the ones that fail or only test.
  std::vector<ModeRequest> modeRequests;
  ScreenPoint pointer;
  bool synchronised = false;
  int vblankWaits = 0;
  int swaps = 0;
  int processed = 0;

  ScreenRect clientBounds() const override { return bounds; }
  // Clamps each side up to the minimum, so with a minimum of 320 × 240 a request for 100 × 300
  // becomes 320 × 300. The position is kept as given.
  void setClientBounds(const ScreenRect& b) override {
    bounds = {b.x, b.y, std::max(b.width, minimum.x), std::max(b.height, minimum.y)};
  }
  void setMinimumClientSize(int width, int height) override { minimum = {width, height}; }
  void setFrame(Frame f) override { frame = f; }
  bool setFullScreen(bool on) override {
    full = on;
    return true;
  }
  void setStayOnTop(bool on) override { onTop = on; }
  bool stayOnTop() const override { return onTop; }
  void setVisible(bool on) override { shown = on; }
  bool visible() const override { return shown; }
  bool active() const override { return hasKeyboard; }
  void setCaption(const std::string& caption) override { title = caption; }
  const std::string& caption() const override { return title; }
  void setCursor(int cursor) override { cursorCode = cursor; }
  int cursor() const override { return cursorCode; }
  DisplayMode displayMode() const override { return mode; }
  bool changeDisplayMode(const DisplayMode& wanted, bool testOnly) override {
    modeRequests.push_back({wanted, testOnly});
    // A zero field means keep the current value. From 1024 × 768 × 32 at 60, asking for {800, 0,
    // 0, 0} gives 800 × 768 × 32 at 60, which is not listed, so the call fails.
    const DisplayMode target{wanted.width ? wanted.width : mode.width, wanted.height ? wanted.height : mode.height,
                             wanted.bitsPerPixel ? wanted.bitsPerPixel : mode.bitsPerPixel,
                             wanted.refreshRate ? wanted.refreshRate : mode.refreshRate};
    if (std::find(modes.begin(), modes.end(), target) == modes.end()) return false;
    // A test-only request reports whether the mode exists without switching to it.
    if (!testOnly) mode = target;
    return true;
  }
  // Goes back to the first listed mode, not to the mode before the last change.
  void restoreDisplayMode() override { mode = modes.front(); }
  ScreenPoint mouseOnScreen() const override { return pointer; }
  void setMouseOnScreen(const ScreenPoint& position) override { pointer = position; }
  void openContext() override {}
  void setSynchronised(bool on) override { synchronised = on; }
  void waitVerticalBlank() override { ++vblankWaits; }
  void swapBuffers() override { ++swaps; }
  void processMessages(WindowEvents&) override { ++processed; }
};

}  // namespace tessaly::platform::testing
