/*
 * Keeps the game's picture of its window (mode, frame style, windowed bounds, region size and
 * scale, colour, cursor) and pushes it to a platform window when one is attached. Most setters
 * follow one order: remember() copies the window's current client bounds into the fields so a
 * player's move or resize is kept, the field changes, then apply() writes mode, frame, bounds and
 * minimum size back. show() gives the device the region and the placement from RegionGeometry,
 * then swaps the window; Graphics supplies the device and the region size it draws at.
 */
#include "graphics/Display.h"

#include <algorithm>

#include "graphics/Graphics.h"
#include "script/RValue.h"

namespace tessaly::graphics {

namespace {

// Where a side of `size` starts to be centred on a screen side; sizes a game set may be extreme.
int centredOn(int screen, int size) { return static_cast<int>((std::int64_t{screen} - size) / 2); }

}  // namespace

// Applying at once carries any state set before a window existed over to it; a null window only
// stores the pointer.
void Display::attach(platform::Window* window) {
  window_ = window;
  apply();
}

void Display::setFullScreen(bool on) {
  if (on == fullScreen_) return;
  remember();  // only when leaving windowed mode, since full screen remembers nothing
  fullScreen_ = on;
  apply();
}

void Display::setShowBorder(bool on) {
  remember();
  showBorder_ = on;
  apply();
}

void Display::setShowIcons(bool on) {
  remember();
  showIcons_ = on;
  apply();
}

void Display::setSizeable(bool on) {
  remember();
  sizeable_ = on;
  apply();
}

void Display::setPosition(int x, int y) {
  remember();
  clientX_ = x;
  clientY_ = y;
  apply();
}

void Display::setSize(int width, int height) {
  remember();
  // Keeps the position just read back from the window.
  place(clientX_, clientY_, width, height);
}

void Display::setRectangle(int x, int y, int width, int height) {
  remember();
  place(x, y, width, height);
}

void Display::place(int x, int y, int width, int height) {
  clientX_ = x;
  clientY_ = y;
  clientWidth_ = width;
  clientHeight_ = height;
  if (regionScale_ > 0) {
    // With scale 2 and region 320x240, a request for 400x300 becomes 640x480.
    clientWidth_ = std::max(clientWidth_, scaled(regionWidth_));
    clientHeight_ = std::max(clientHeight_, scaled(regionHeight_));
  }
  apply();
}

void Display::center() {
  remember();
  const platform::DisplayMode s = screen();
  clientX_ = centredOn(s.width, clientWidth_);
  // A 1280-wide window on a 1024-wide screen starts at -128.
  clientY_ = centredOn(s.height, clientHeight_);
  apply();
}

void Display::setVisible(bool on) {
  if (window_) window_->setVisible(on);
  remember();
}

void Display::setStayOnTop(bool on) {
  if (window_) window_->setStayOnTop(on);
}

void Display::setDefault() {
  // No remember() here, because all four bounds are replaced anyway; a scale of 0 or less uses the
  // region unscaled.
  clientWidth_ = regionScale_ > 0 ? scaled(regionWidth_) : regionWidth_;
  clientHeight_ = regionScale_ > 0 ? scaled(regionHeight_) : regionHeight_;
  const platform::DisplayMode s = screen();
  clientX_ = centredOn(s.width, clientWidth_);
  clientY_ = centredOn(s.height, clientHeight_);
  apply();
}

platform::ScreenRect Display::client() const {
  // Full screen takes precedence, then the live window bounds, then the stored fields.
  if (fullScreen_) {
    const platform::DisplayMode s = screen();
    return {0, 0, s.width, s.height};
  }
  if (window_) return window_->clientBounds();
  return {clientX_, clientY_, clientWidth_, clientHeight_};
}

void Display::setRegionSize(int width, int height, bool adaptWindow) {
  remember();  // a window the player moved or resized stays where it is
  if (width > 0) regionWidth_ = width;
  if (height > 0) regionHeight_ = height;
  if (regionScale_ > 0) {
    const int w = scaled(regionWidth_);
    const int h = scaled(regionHeight_);
    clientWidth_ = adaptWindow ? w : std::max(clientWidth_, w);
    clientHeight_ = adaptWindow ? h : std::max(clientHeight_, h);
  }
  apply();
  // Repaints the last frame at once into the new geometry.
  paint();
}

void Display::setRegionScale(double scale, bool adaptWindow) {
  regionScale_ = scale;
  // Re-runs the size logic with the current region, so only the client size and the minimum drag
  // size follow the new scale.
  setRegionSize(regionWidth_, regionHeight_, adaptWindow);
}

void Display::setRoomRegion(int width, int height) {
  // A screen that reports no size (0) limits nothing.
  const platform::DisplayMode s = screen();
  auto fit = [](int side, int limit) { return limit > 0 ? std::min(side, limit) : side; };
  width = fit(width, s.width);
  // A 2000x1000 room on a 1920x1080 screen gets a 1920x1000 region.
  height = fit(height, s.height);
  // An unchanged size returns here, leaving the window where the player put it.
  if (width == regionWidth_ && height == regionHeight_) return;
  setRegionSize(width, height, true);
  // setDefault then sizes the window to the new region and centres it.
  setDefault();
  // The picture keeps being drawn at the room's size when the game changes only the region.
  if (width != graphics_.regionWidth() || height != graphics_.regionHeight()) graphics_.setRegion(width, height);
}

void Display::setSynchronised(bool on) {
  synchronised_ = on;
  if (window_) window_->setSynchronised(on);
}

void Display::setCursor(int cursor) {
  cursorShown_ = cursor != -1;
  if (window_) window_->setCursor(cursor);
}

platform::ScreenPoint Display::mouse() const { return window_ ? window_->mouseOnScreen() : platform::ScreenPoint{}; }

void Display::setMouse(platform::ScreenPoint position) {
  if (window_) window_->setMouseOnScreen(position);
}

platform::DisplayMode Display::screen() const { return window_ ? window_->displayMode() : platform::DisplayMode{}; }

bool Display::changeDisplayMode(const platform::DisplayMode& wanted) {
  const bool changed = window_ && window_->changeDisplayMode(wanted, false);
  graphics_.resetDevice();
  return changed;
}

bool Display::testDisplayMode(const platform::DisplayMode& wanted) const {
  return window_ && window_->changeDisplayMode(wanted, true);
}

void Display::resetDisplayMode() {
  if (window_) window_->restoreDisplayMode();
  graphics_.resetDevice();
}

void Display::present() {
  if (beforePresent) beforePresent();
  show();
}

void Display::show() {
  Device* device = graphics_.device();
  if (!window_ || !device) return;
  const RegionGeometry g = geometry();
  const platform::ScreenRect placed = g.placement();
  device->presentToWindow({graphics_.regionWidth(), graphics_.regionHeight(), g.client.width, g.client.height,
                           placed.x, placed.y, placed.width, placed.height, static_cast<std::uint32_t>(windowColour_)});
  window_->swapBuffers();
}

void Display::waitVerticalBlank() {
  if (window_) window_->waitVerticalBlank();
}

void Display::resized() {
  // Takes the player's new bounds into the fields so a later apply() does not undo them.
  remember();
  paint();
}

// Window events are queued and handled between phases, never while the bounds are being
// applied, so there is no half-applied geometry to guard against here.
void Display::remember() {
  // In full screen the window covers the screen, and copying that would overwrite the windowed
  // bounds to return to.
  if (fullScreen_ || !window_) return;
  const platform::ScreenRect r = window_->clientBounds();
  clientX_ = r.x;
  clientY_ = r.y;
  clientWidth_ = r.width;
  clientHeight_ = r.height;
}

void Display::apply() {
  if (!window_) return;
  window_->setMinimumClientSize(0, 0);  // the player's limit must not bend the game's own bounds
  if (fullScreen_) {
    window_->setFullScreen(true);  // a refusal leaves the state as the game asked for it
  } else {
    window_->setFullScreen(false);
    // No border takes precedence over sizeable.
    window_->setFrame(!showBorder_ ? platform::Frame::None
                      : sizeable_  ? platform::Frame::Sizeable
                                   : platform::Frame::Fixed);
    window_->setClientBounds({clientX_, clientY_, clientWidth_, clientHeight_});
  }
  limitResize();
}

void Display::limitResize() {
  // Reached only from apply(), after its null check, so window_ is set here.
  if (regionScale_ > 0)
    window_->setMinimumClientSize(scaled(regionWidth_), scaled(regionHeight_));
  else
    window_->setMinimumClientSize(0, 0);
}

// A side of 320 at scale 1.5 gives 480.
int Display::scaled(int side) const { return script::toInt32(side * regionScale_); }

}  // namespace tessaly::graphics
