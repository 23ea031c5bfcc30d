#pragma once
#include <cstdint>
#include <functional>

#include "graphics/RegionGeometry.h"
#include "platform/Window.h"

namespace tessaly::graphics {

class Graphics;

// The game window as games see it: windowed or full screen, its styles and the windowed geometry
// it returns to, the region (the game image) with its scale, and how each finished frame reaches
// the window. Without a window (tests of other subsystems) the state still changes but nothing is
// shown and the screen reads as empty.
class Display {
 public:
  explicit Display(Graphics& graphics) : graphics_(graphics) {}
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Takes the window and applies the geometry to it.
  void attach(platform::Window* window);
  platform::Window* window() const { return window_; }

  // Each of these remembers the windowed geometry first and applies the result.
  bool fullScreen() const { return fullScreen_; }
  void setFullScreen(bool on);  // the current value changes nothing at all
  bool showBorder() const { return showBorder_; }
  void setShowBorder(bool on);
  bool showIcons() const { return showIcons_; }
  void setShowIcons(bool on);
  bool sizeable() const { return sizeable_; }
  void setSizeable(bool on);
  void setPosition(int x, int y);
  // Not below the scaled region while the scale is positive.
  void setSize(int width, int height);
  void setRectangle(int x, int y, int width, int height);
  void center();

  void setVisible(bool on);
  bool visible() const { return window_ && window_->visible(); }
  // Topmost or not; the geometry stays as it is.
  void setStayOnTop(bool on);
  bool stayOnTop() const { return window_ && window_->stayOnTop(); }
  // Size to the scaled region, centred on the screen.
  void setDefault();
  // The client area on the screen: the whole screen in full screen mode.
  platform::ScreenRect client() const;

  int regionWidth() const { return regionWidth_; }
  int regionHeight() const { return regionHeight_; }
  double regionScale() const { return regionScale_; }
  // Sizes of 0 or less keep that side. With a positive scale the window takes the scaled region's
  // size when `adaptWindow`, else it only grows to it.
  void setRegionSize(int width, int height, bool adaptWindow);
  void setRegionScale(double scale, bool adaptWindow);
  RegionGeometry geometry() const { return {client(), regionWidth_, regionHeight_, regionScale_}; }
  // A room became current with this image size: fit it to the screen and, when it changed, make
  // the window and the back-buffer region fit it.
  void setRoomRegion(int width, int height);

  std::int32_t windowColour() const { return windowColour_; }
  void setWindowColour(std::int32_t colour) { windowColour_ = colour; }
  bool synchronised() const { return synchronised_; }
  void setSynchronised(bool on);
  // A cr_ code; cr_none (-1) hides the cursor, any other shows it.
  void setCursor(int cursor);
  bool cursorShown() const { return cursorShown_; }
  void setCursorShown(bool on) { cursorShown_ = on; }
  // The cursor the remembered setting asks for, at each game start.
  void applyCursorShown() { setCursor(cursorShown_ ? 0 : -1); }

  // The main loop draws and presents each step while this is on.
  bool automaticDraw = true;

  // The mouse on the screen; (0, 0) without a window.
  platform::ScreenPoint mouse() const;
  void setMouse(platform::ScreenPoint position);

  platform::DisplayMode screen() const;
  // Fields of 0 are not sent; the device is reset afterwards whatever the answer.
  bool changeDisplayMode(const platform::DisplayMode& wanted);
  bool testDisplayMode(const platform::DisplayMode& wanted) const;
  void resetDisplayMode();

  // The back-buffer region scaled into the placement, the rest of the client area in the window
  // colour, then shown. Used for new frames and for repainting the last one alike.
  void present();
  void waitVerticalBlank();
  // Called with every new frame just before it is shown (not for repaints), e.g. to record it.
  std::function<void()> beforePresent;

  // The window's handlers: the player resized it, or it needs painting.
  void resized();
  void paint() { show(); }

 private:
  void show();
  void remember();
  void apply();
  // The client bounds, not below the scaled region while the scale is positive; then apply.
  void place(int x, int y, int width, int height);
  // The player cannot drag the window smaller than the scaled region while the scale is positive.
  void limitResize();
  int scaled(int side) const;

  Graphics& graphics_;
  platform::Window* window_ = nullptr;
  bool fullScreen_ = false;
  bool showBorder_ = true;
  bool showIcons_ = true;
  bool sizeable_ = true;
  int clientX_ = 100;
  int clientY_ = 100;
  int clientWidth_ = 640;
  int clientHeight_ = 480;
  int regionWidth_ = 640;
  int regionHeight_ = 480;
  double regionScale_ = 1;
  std::int32_t windowColour_ = 0;
  bool synchronised_ = false;
  bool cursorShown_ = true;
};

}  // namespace tessaly::graphics
