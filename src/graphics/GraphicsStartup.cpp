/*
 * Turns the game settings into a display mode and a window set-up before the first room.
 * wantedMode maps the settings' 1-based choices to a depth, a size and a refresh rate.
 * StartGraphics then asks to switch away from an unusable colour depth, changes the mode, and
 * configures the display's window. Only after that does it attach the device, size the region to
 * fit the screen, apply interpolation and create the background textures.
 */
#include "graphics/GraphicsStartup.h"

#include <algorithm>

#include "graphics/Graphics.h"
#include "platform/Window.h"
#include "runtime/Runtime.h"

namespace tessaly::graphics {

namespace {

// The display mode the settings ask for; 0 keeps a field.
platform::DisplayMode wantedMode(const format::GameSettings& s) {
  platform::DisplayMode mode;
  // Without setResolution every field stays 0, which keeps the current mode.
  if (!s.setResolution) return mode;
  constexpr int kDepths[] = {16, 32};
  constexpr platform::ScreenPoint kSizes[] = {{320, 240}, {640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}};
  constexpr int kFrequencies[] = {60, 70, 85, 100, 120};
  // Choices are 1-based and out-of-range ones leave their field 0. For example, colorDepth 2 gives
  // 32 bits, resolution 3 gives 800 x 600 and frequency 4 gives 100 Hz.
  if (s.colorDepth >= 1 && s.colorDepth <= 2) mode.bitsPerPixel = kDepths[s.colorDepth - 1];
  if (s.resolution >= 1 && s.resolution <= 6) {
    mode.width = kSizes[s.resolution - 1].x;
    mode.height = kSizes[s.resolution - 1].y;
  }
  if (s.frequency >= 1 && s.frequency <= 5) mode.refreshRate = kFrequencies[s.frequency - 1];
  return mode;
}

// The device's back-buffer region starts at 640 x 480, or the screen where that is smaller.
constexpr int kFirstRegionWidth = 640;
constexpr int kFirstRegionHeight = 480;

// A screen side of 0 or less counts as unknown and keeps the side. A 1024 x 768 screen keeps 640 x
// 480, and a 320 x 240 screen gives 320 x 240.
int fitScreen(int side, int screen) { return screen > 0 ? std::min(side, screen) : side; }

}  // namespace

bool StartGraphics(Runtime& rt, platform::Window& window, Device& device, const Confirm& confirm) {
  const format::GameSettings& s = rt.settings;
  Graphics& g = graphics(rt);
  Display& display = g.display;

  platform::DisplayMode wanted = wantedMode(s);
  bool changeMode = s.setResolution;
  const int depth = window.displayMode().bitsPerPixel;
  // The player is asked only when the settings leave the depth open and the current mode is
  // neither 16 nor 32 bits. A refusal returns false before anything has changed.
  if (wanted.bitsPerPixel == 0 && depth != 16 && depth != 32) {
    if (!confirm("This application requires 16-bit or 32-bit color mode. Should I switch to a valid color mode?"))
      return false;
    // When the settings asked for no mode, the depth is the only field that changes.
    wanted.bitsPerPixel = 16;
    changeMode = true;
  }
  if (changeMode) window.changeDisplayMode(wanted, false);

  display.attach(&window);
  display.setRegionSize(8, 8, true);  // the first room sets the real size
  display.setRegionScale(s.scaling / 100.0, true);
  display.setSizeable(s.sizeable);
  display.setStayOnTop(s.stayOnTop);
  display.setWindowColour(s.colorOutsideRoom);
  display.setShowBorder(!s.noBorder);
  display.setShowIcons(!s.noButtons);
  display.setFullScreen(s.fullScreen);
  display.setCursorShown(s.showCursor);

  // setDevice also pushes the current render state to the new device.
  g.setDevice(&device);
  display.setSynchronised(s.vsync);
  const platform::DisplayMode screen = display.screen();
  g.setRegion(fitScreen(kFirstRegionWidth, screen.width), fitScreen(kFirstRegionHeight, screen.height));
  device.clear(0xFF000000, true, true);
  // Only the interpolation flag comes from the settings; the rest of the state is kept, and
  // setState sends it only if it now differs.
  RenderState state = g.state();
  state.interpolate = s.interpolate;
  g.setState(state);
  g.backgrounds.makeTextures(g.textures);
  return true;
}

}  // namespace tessaly::graphics
