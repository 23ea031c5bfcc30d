/*
 * Runs the game window on SDL video with an OpenGL 3.3 core context, keeping the game's own view
 * of caption, cursor, visibility, full screen and chosen display mode beside SDL's. A headless
 * window uses the offscreen driver, only records visibility, and gets a separate hidden OpenGL
 * window when openContext is first called; otherwise the context is made at construction on the
 * window itself. Display mode changes go through chosenMode_, which also decides whether full
 * screen switches modes or covers the desktop. processMessages drains SDL's queue, handling quit
 * and window events itself and passing everything else to deliverInputEvent.
 */
#include <SDL.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "base/Cp1252.h"
#include "platform/Clock.h"
#include "platform/Window.h"
#include "platform/sdl/DisplayModes.h"
#include "platform/sdl/SdlInputEvents.h"
#include "platform/sdl/SystemCursors.h"

namespace tessaly::platform {

namespace {

// The cursor number that hides the pointer instead of picking a system cursor.
constexpr int kNoCursor = -1;
// Window systems keep coordinates in 16 bits (X11 refuses anything else with a fatal error).
constexpr int kLargestCoordinate = 32767;

// coordinate keeps positions in -32768..32767 and side keeps sizes in 1..32767, so a width of 0
// becomes 1 and an x of 40000 becomes 32767.
int coordinate(int value) { return std::clamp(value, -kLargestCoordinate - 1, kLargestCoordinate); }
int side(int value) { return std::clamp(value, 1, kLargestCoordinate); }

class SdlWindow final : public Window {
 public:
  SdlWindow(bool headless, int width, int height) : headless_(headless) {
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("video: ") + SDL_GetError());
    // These attributes are global to SDL, so they also apply to the context openContext makes
    // later on a headless window's separate window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // A headless window is only a holder of geometry and styles; its context gets a window of its
    // own when it is first needed (openContext).
    window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_HIDDEN | (headless ? 0 : SDL_WINDOW_OPENGL));
    if (!window_) throw std::runtime_error(std::string("window: ") + SDL_GetError());
    if (!headless) {
      try {
        openContext();
      } catch (...) {
        // A failed context leaves no window behind, and the exception goes on to the caller.
        SDL_DestroyWindow(window_);
        throw;
      }
    }
    // Only drivers that know where the pointer is outside our window report it on the screen;
    // elsewhere SDL answers with the position inside the window.
    globalMouse_ = std::string_view(SDL_GetCurrentVideoDriver()) == "x11";
  }

  ~SdlWindow() override {
    // Shows the pointer again in case the game hid it; the context goes before the windows it
    // draws into.
    SDL_ShowCursor(SDL_ENABLE);
    if (cursorHandle_) SDL_FreeCursor(cursorHandle_);
    if (context_) SDL_GL_DeleteContext(context_);
    if (surface_ && surface_ != window_) SDL_DestroyWindow(surface_);
    SDL_DestroyWindow(window_);  // leaves a changed display mode
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  ScreenRect clientBounds() const override {
    ScreenRect r;
    SDL_GetWindowPosition(window_, &r.x, &r.y);
    SDL_GetWindowSize(window_, &r.width, &r.height);
    return r;
  }

  void setClientBounds(const ScreenRect& bounds) override {
    SDL_SetWindowPosition(window_, coordinate(bounds.x), coordinate(bounds.y));
    SDL_SetWindowSize(window_, side(bounds.width), side(bounds.height));
  }

  void setMinimumClientSize(int width, int height) override {
    SDL_SetWindowMinimumSize(window_, side(width), side(height));
  }

  void setFrame(Frame frame) override {
    SDL_SetWindowBordered(window_, frame != Frame::None ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(window_, frame == Frame::Sizeable ? SDL_TRUE : SDL_FALSE);
  }

  bool setFullScreen(bool on) override {
    fullScreen_ = on;
    // The wish is recorded even when SDL refuses, so later display mode changes reapply it.
    return SDL_SetWindowFullscreen(window_, on ? fullScreenFlag() : 0) == 0;
  }

  void setStayOnTop(bool on) override {
    stayOnTop_ = on;
    SDL_SetWindowAlwaysOnTop(window_, on ? SDL_TRUE : SDL_FALSE);
  }
  bool stayOnTop() const override { return stayOnTop_; }

  void setVisible(bool on) override {
    visible_ = on;
    if (headless_) return;
    if (on)
      SDL_ShowWindow(window_);
    else
      SDL_HideWindow(window_);
  }
  bool visible() const override { return visible_; }
  bool active() const override {
    // A headless window always counts as active.
    return headless_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
  }

  void setCaption(const std::string& caption) override {
    caption_ = caption;
    SDL_SetWindowTitle(window_, base::cp1252ToUtf8(caption).c_str());
  }
  const std::string& caption() const override { return caption_; }

  void setCursor(int cursor) override {
    cursor_ = cursor;
    if (cursor == kNoCursor) {
      SDL_ShowCursor(SDL_DISABLE);
      return;
    }
    // Drivers without system cursors (the offscreen one) keep whatever cursor they have.
    if (SDL_Cursor* made = SDL_CreateSystemCursor(sdl::systemCursorOf(cursor))) {
      SDL_SetCursor(made);
      // The old cursor is freed only after the new one is active.
      if (cursorHandle_) SDL_FreeCursor(cursorHandle_);
      cursorHandle_ = made;
    }
    SDL_ShowCursor(SDL_ENABLE);
  }
  int cursor() const override { return cursor_; }

  DisplayMode displayMode() const override {
    // A chosen mode is reported as the screen's mode; otherwise the desktop mode of the window's
    // display, or an empty mode if SDL cannot tell.
    if (chosenMode_) return sdl::modeOf(*chosenMode_);
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(displayIndex(), &mode) != 0) return {};
    return sdl::modeOf(mode);
  }

  bool changeDisplayMode(const DisplayMode& wanted, bool testOnly) override {
    const DisplayMode current = displayMode();
    // Zero fields keep the current value, but a zero refresh rate means any rate: from 1920 x 1080
    // x 32, wanted {0, 0, 16, 0} looks for 1920 x 1080 x 16 at any refresh.
    const DisplayMode target{wanted.width > 0 ? wanted.width : current.width,
                             wanted.height > 0 ? wanted.height : current.height,
                             wanted.bitsPerPixel > 0 ? wanted.bitsPerPixel : current.bitsPerPixel, wanted.refreshRate};
    const std::optional<SDL_DisplayMode> found = sdl::findDisplayMode(displayIndex(), target);
    // A test only reports whether such a mode exists and changes nothing.
    if (!found || testOnly) return found.has_value();
    SDL_DisplayMode desktop;
    const bool isDesktop = SDL_GetDesktopDisplayMode(displayIndex(), &desktop) == 0 &&
                           sdl::modeOf(desktop) == sdl::modeOf(*found);
    // Picking the desktop's own mode clears the choice, so full screen then covers the desktop
    // instead of switching modes.
    chosenMode_ = isDesktop ? std::nullopt : found;
    if (chosenMode_) SDL_SetWindowDisplayMode(window_, &*chosenMode_);
    // Reapplying full screen makes the new mode take effect on a window that is already full
    // screen.
    if (fullScreen_) SDL_SetWindowFullscreen(window_, fullScreenFlag());
    return true;
  }

  void restoreDisplayMode() override {
    chosenMode_.reset();
    // Out of full screen nothing else changes; in it, the window goes back to covering the
    // desktop.
    if (fullScreen_) SDL_SetWindowFullscreen(window_, fullScreenFlag());
  }

  ScreenPoint mouseOnScreen() const override {
    ScreenPoint p;
    if (globalMouse_) {
      SDL_GetGlobalMouseState(&p.x, &p.y);
      return p;
    }
    SDL_GetMouseState(&p.x, &p.y);
    const ScreenRect client = clientBounds();
    // Window coordinates become screen ones by adding the window's position.
    return {p.x + client.x, p.y + client.y};
  }

  void setMouseOnScreen(const ScreenPoint& position) override {
    const int x = coordinate(position.x);
    const int y = coordinate(position.y);
    // When a global warp fails, the point is made relative to the window: screen (500, 300) with
    // the window at (100, 50) becomes (400, 250).
    if (SDL_WarpMouseGlobal(x, y) == 0) return;
    const ScreenRect client = clientBounds();
    SDL_WarpMouseInWindow(window_, x - client.x, y - client.y);
  }

  void openContext() override {
    if (context_) return;
    if (!surface_) {
      int width = 0, height = 0;
      SDL_GetWindowSize(window_, &width, &height);
      // A headless window draws into a hidden OpenGL window of its current size, made once; a
      // failed context keeps that window for the next attempt.
      surface_ = headless_ ? SDL_CreateWindow("", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN) : window_;
      if (!surface_) throw std::runtime_error(std::string("window: ") + SDL_GetError());
    }
    context_ = SDL_GL_CreateContext(surface_);
    if (!context_) throw std::runtime_error(std::string("OpenGL 3.3: ") + SDL_GetError());
    // The swap interval recorded earlier through setSynchronised takes effect here once a context
    // exists.
    SDL_GL_SetSwapInterval(synchronised_ ? 1 : 0);
  }

  void setSynchronised(bool on) override {
    synchronised_ = on;
    if (context_) SDL_GL_SetSwapInterval(on ? 1 : 0);
  }

  // Sleeps to the next multiple of the refresh period on the steady clock: the screen's retrace
  // itself is not something SDL tells.
  void waitVerticalBlank() override {
    const int rate = displayMode().refreshRate;
    if (rate <= 0) return;
    // At 60 Hz the period is 16666 microseconds; at 1000000 on the clock the remainder is 40, so
    // it sleeps 16626. An unknown rate of 0 returns at once.
    const std::int64_t period = 1000000 / rate;
    sleepMicroseconds(period - nowMicroseconds() % period);
  }

  void swapBuffers() override {
    if (context_) SDL_GL_SwapWindow(surface_);
  }

  void processMessages(WindowEvents& events) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        // A quit request becomes a close request; size changes and exposure are the only window
        // events passed on.
        case SDL_QUIT: events.closeRequested(); break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) events.resized();
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED) events.exposed();
          break;
        default: sdl::deliverInputEvent(e, events); break;
      }
    }
  }

 private:
  // SDL's negative error value falls back to the first display.
  int displayIndex() const { return std::max(SDL_GetWindowDisplayIndex(window_), 0); }
  // A mode the game chose needs the screen to itself; otherwise the window covers the desktop.
  Uint32 fullScreenFlag() const { return chosenMode_ ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_FULLSCREEN_DESKTOP; }

  SDL_Window* window_ = nullptr;
  SDL_Window* surface_ = nullptr;  // what the context draws into: window_ itself unless headless
  SDL_GLContext context_ = nullptr;
  SDL_Cursor* cursorHandle_ = nullptr;
  bool headless_ = false;
  bool globalMouse_ = false;
  bool fullScreen_ = false;
  bool stayOnTop_ = false;
  bool synchronised_ = false;
  bool visible_ = false;
  int cursor_ = 0;
  std::string caption_;
  std::optional<SDL_DisplayMode> chosenMode_;
};

}  // namespace

std::unique_ptr<Window> openGameWindow(bool headless, int width, int height) {
  return std::make_unique<SdlWindow>(headless, width, height);
}

}  // namespace tessaly::platform
