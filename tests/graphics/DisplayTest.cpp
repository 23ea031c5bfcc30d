/*
 * Tests window placement, full screen, region scaling, display modes, the cursor and mouse mapping
 * through script functions. The runtime's window is a fake with a 1024 x 768 screen, and drawing
 * goes to a recording device. Tests read the fake window's fields (bounds, minimum size, frame,
 * pointer, mode requests) and the device's presentations, clears and back buffer. Game-facing
 * getters must report what the game set even when the window system differs. The last two tests
 * run StartGraphics, which applies game settings and may ask a question before switching to a
 * usable colour depth.
 */
#include "runtime/Subsystems.h"
#include "graphics/Display.h"

#include <gtest/gtest.h>

#include "functions/FunctionFixture.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsStartup.h"
#include "graphics/RecordingDevice.h"
#include "platform/FakeWindow.h"

namespace tessaly::graphics {
namespace {

using platform::ScreenRect;

// The window and display functions called by name on a runtime whose window is a fake with a
// 1024 x 768 screen.
struct DisplayTest : functions::FunctionFixture {
  platform::testing::FakeWindow window;
  RecordingDevice device;
  Graphics& g;
  Display& display;

  // The comma operator installs the graphics before graphics(rt) is called, because g is
  // initialised in the member initialiser list.
  DisplayTest() : g((runtime::install(rt, {"graphics"}), graphics(rt))), display(g.display) {
    g.setDevice(&device);
    display.attach(&window);
  }
  // Reads the client rectangle through the script getters, so it checks what the game sees rather
  // than the fake's fields.
  ScreenRect client() {
    return {static_cast<int>(real("window_get_x")), static_cast<int>(real("window_get_y")),
            static_cast<int>(real("window_get_width")), static_cast<int>(real("window_get_height"))};
  }
};

TEST_F(DisplayTest, APositiveScaleSizesTheWindowAndKeepsItFromGettingSmaller) {
  call("window_set_region_scale", {2, true});
  display.setRoomRegion(320, 240);
  // 320 x 240 at scale 2 is 640 x 480, placed at ((1024 - 640) / 2, (768 - 480) / 2) = (192, 144).
  EXPECT_EQ(client(), (ScreenRect{192, 144, 640, 480})) << "centred on the screen";
  EXPECT_EQ(window.minimum, (platform::ScreenPoint{640, 480})) << "the player cannot drag it smaller";
  // A size below the scaled region is refused, so the client stays at 640 x 480.
  call("window_set_size", {100, 100});
  EXPECT_EQ(client(), (ScreenRect{192, 144, 640, 480}));
  call("window_set_size", {700, 500});
  EXPECT_EQ(window.bounds, (ScreenRect{192, 144, 700, 500}));

  // The limit never bends the game's own placement: it is lifted while the bounds are applied.
  call("window_set_region_scale", {0.5, false});
  call("window_set_size", {200, 150});
  EXPECT_EQ(window.bounds, (ScreenRect{192, 144, 200, 150}));
  // The minimum follows the new scale: 320 * 0.5 = 160 and 240 * 0.5 = 120.
  EXPECT_EQ(window.minimum, (platform::ScreenPoint{160, 120}));
}

TEST_F(DisplayTest, KeepingTheAspectCentresThePlacementBetweenBarsOfTheWindowColour) {
  call("window_set_region_scale", {-1, false});
  // A 1000 x 480 client with the default 640 x 480 region: the height fits exactly, so the scale
  // is 1 and the width leaves (1000 - 640) / 2 = 180 on each side.
  call("window_set_rectangle", {10, 20, 1000, 480});
  call("window_set_color", {255});
  const int swaps = window.swaps;
  call("screen_refresh");
  EXPECT_EQ(window.swaps, swaps + 1);
  ASSERT_FALSE(device.presentations.empty());
  const Presentation& p = device.presentations.back();
  EXPECT_EQ((ScreenRect{p.placementX, p.placementY, p.placementWidth, p.placementHeight}),
            (ScreenRect{180, 0, 640, 480}));
  EXPECT_EQ(p.clientWidth, 1000);
  EXPECT_EQ(p.clientHeight, 480);
  EXPECT_EQ(p.regionWidth, 640) << "the back-buffer region";
  EXPECT_EQ(p.windowColour, 255u);
  EXPECT_EQ(window.minimum, (platform::ScreenPoint{0, 0})) << "no drag limit without a positive scale";
}

TEST_F(DisplayTest, FullScreenCoversTheScreenAndWindowedModeReturnsWhereItWas) {
  call("window_set_region_scale", {0, false});
  call("window_set_rectangle", {50, 60, 300, 200});
  window.bounds.width = 500;  // the player drags the frame
  // resized() takes in the dragged width, which is why the return from full screen gives 500 wide.
  display.resized();

  call("window_set_fullscreen", {true});
  EXPECT_TRUE(window.full);
  EXPECT_EQ(client(), (ScreenRect{0, 0, 1024, 768}));
  window.bounds = {0, 0, 1024, 768};  // what the window system did meanwhile
  display.resized();                  // remembers nothing in full screen
  // A border change made in full screen shows only after returning to windowed mode.
  call("window_set_showborder", {false});

  call("window_set_fullscreen", {false});
  EXPECT_FALSE(window.full);
  EXPECT_EQ(window.bounds, (ScreenRect{50, 60, 500, 200}));
  EXPECT_EQ(window.frame, platform::Frame::None);
  EXPECT_EQ(real("window_get_fullscreen"), 0);
}

TEST_F(DisplayTest, AFullScreenTheSystemRefusesIsStillWhatTheGameSees) {
  struct Refusing : platform::testing::FakeWindow {
    bool setFullScreen(bool) override { return false; }
  } refusing;
  display.attach(&refusing);
  call("window_set_fullscreen", {true});
  EXPECT_EQ(real("window_get_fullscreen"), 1);
  // The refusing window is attached after the fixture's, and the display still reports the
  // full-screen client.
  EXPECT_EQ(client(), (ScreenRect{0, 0, 1024, 768}));
}

TEST_F(DisplayTest, RegionSizeChangesOnlyThePositiveSides) {
  // Width 0 leaves the region width at its 640 default, and only the height changes.
  call("window_set_region_size", {0, 300, false});
  EXPECT_EQ(real("window_get_region_width"), 640);
  EXPECT_EQ(real("window_get_region_height"), 300);
  EXPECT_EQ(window.bounds.height, 480) << "without adapting, the window only grows";
  // -5 is not positive, so the height stays at 300. Width 800 grows the window.
  call("window_set_region_size", {800, -5, false});
  EXPECT_EQ(window.bounds.width, 800);
  EXPECT_EQ(window.bounds.height, 480);
  // With adapting, the window also shrinks to the region: 320 x 300.
  call("window_set_region_size", {320, 0, true});
  EXPECT_EQ(window.bounds.width, 320);
  EXPECT_EQ(window.bounds.height, 300);
  EXPECT_EQ(g.regionWidth(), 640) << "the back-buffer region stays at the room's size";
}

TEST_F(DisplayTest, ARoomRegionFitsTheScreenAndResizesTheBackBufferRegionWhenItChanges) {
  // 2000 is wider than the screen, so the region is limited to 1024. The height of 300 is centred:
  // (768 - 300) / 2 = 234.
  display.setRoomRegion(2000, 300);
  EXPECT_EQ(real("window_get_region_width"), 1024);
  EXPECT_EQ(client(), (ScreenRect{0, 234, 1024, 300}));
  EXPECT_EQ(device.backBufferWidth, 1024);
  EXPECT_EQ(device.backBufferHeight, 300);
  EXPECT_EQ(device.viewport, (std::array<int, 4>{0, 0, 1024, 300}));

  call("window_set_position", {5, 5});
  // Because the size is unchanged the window is not re-centred, so the game's own position of (5,
  // 5) stays.
  display.setRoomRegion(1024, 300);  // the same size again changes nothing
  EXPECT_EQ(client(), (ScreenRect{5, 5, 1024, 300}));
}

TEST_F(DisplayTest, DisplayModeFieldsAreSentOnlyWhenPositiveAndTheDeviceIsResetEitherWay) {
  EXPECT_EQ(real("display_set_all", {0, 0, 75, 0}), 1);
  // Only the positive frequency is sent, and the zeros leave the other fields unset.
  EXPECT_EQ(window.modeRequests.back().wanted, (platform::DisplayMode{0, 0, 0, 75}));
  EXPECT_EQ(real("display_get_frequency"), 75);
  EXPECT_EQ(real("display_get_width"), 1024);
  // Each display-mode call resets the device, which shows up as one more clear even when the mode
  // is refused.
  EXPECT_EQ(device.clears.size(), 1u);

  EXPECT_EQ(real("display_set_size", {1280, 1024}), 0) << "no such mode";
  EXPECT_EQ(device.clears.size(), 2u);
  // A negative depth sends an empty request, which succeeds as the current mode.
  EXPECT_EQ(real("display_set_colordepth", {-16}), 1) << "nothing sent is the current mode";
  EXPECT_EQ(window.modeRequests.back().wanted, (platform::DisplayMode{}));

  EXPECT_EQ(real("display_test_all", {800, 600, 60, 32}), 1);
  EXPECT_TRUE(window.modeRequests.back().testOnly);
  EXPECT_EQ(real("display_get_width"), 1024) << "a test changes nothing";
  // After the reset the frequency reads 60 again instead of 75.
  call("display_reset");
  EXPECT_EQ(real("display_get_frequency"), 60);
}

TEST_F(DisplayTest, TheCursorCodeDecidesWhetherTheCursorIsShown) {
  call("window_set_cursor", {-21});
  EXPECT_EQ(window.cursorCode, -21);
  EXPECT_TRUE(display.cursorShown());
  call("window_set_cursor", {-1});
  EXPECT_EQ(real("window_get_cursor"), -1);
  // -1 hides the cursor, while another code such as -21 shows it.
  EXPECT_FALSE(display.cursorShown());
  call("window_set_cursor", {-3});
  display.setCursorShown(false);
  // The shown flag overrides the code set before it: the window gets -1 even though -3 was asked
  // for.
  display.applyCursorShown();  // a game start
  EXPECT_EQ(window.cursorCode, -1);
}

TEST_F(DisplayTest, TheMouseMapsThroughTheStretchedRegionAndTheViews) {
  // Scale 0 stretches the default 640 x 480 region across the 1280 x 960 client, so one region
  // pixel is two screen pixels.
  call("window_set_region_scale", {0, false});
  call("window_set_rectangle", {100, 100, 1280, 960});
  call("window_mouse_set", {10, 20});
  // Window mouse coordinates are not scaled: (10, 20) plus the client origin (100, 100).
  EXPECT_EQ(window.pointer, (platform::ScreenPoint{110, 120}));
  EXPECT_EQ(real("window_mouse_get_y"), 20);
  EXPECT_EQ(real("display_mouse_get_x"), 110);

  call("window_views_mouse_set", {320, 240});
  // Region (320, 240) is client (640, 480), which is screen (740, 580).
  EXPECT_EQ(window.pointer, (platform::ScreenPoint{740, 580}));
  EXPECT_EQ(real("window_views_mouse_get_x"), 320);

  g.viewPorts.set(0, {true, 0, 0, 320, 240, 0, 0, 640, 480, 0});
  g.viewPorts.set(1, {true, 1000, 1000, 320, 240, 0, 0, 640, 480, 0});
  // The pointer is at region (320, 240). View 1 shows 320 x 240 of the room in a 640 x 480 port,
  // so x = 1000 + 320 / 2 = 1160.
  EXPECT_EQ(real("window_views_mouse_get_x"), 1160) << "the higher-numbered view";
  EXPECT_EQ(real("window_view_mouse_get_y", {0}), 120);
  call("window_view_mouse_set", {1, 1000, 1000});
  // View 1's room origin maps to the top-left of its port, which is the client origin on screen.
  EXPECT_EQ(window.pointer, (platform::ScreenPoint{100, 100}));
}

TEST_F(DisplayTest, ExtremeNumbersFromAGameAreHarmless) {
  // The test passes if none of these calls crash or trap on overflow. It checks no results.
  for (const double scale : {0.0, -1.0, 1e300}) {
    call("window_set_region_scale", {scale, true});
    call("window_set_rectangle", {-2147483648.0, 2147483647.0, -2147483648.0, 1e12});
    call("window_center");
    call("window_default");
    call("window_mouse_set", {2147483647.0, -2147483648.0});
    call("window_views_mouse_set", {1e300, -1e300});
    real("window_mouse_get_x");
    real("window_views_mouse_get_y");
    call("screen_refresh");
  }
}

TEST_F(DisplayTest, StartUpAppliesTheGameSettings) {
  rt.settings.scaling = 200;
  rt.settings.sizeable = false;
  rt.settings.stayOnTop = true;
  rt.settings.colorOutsideRoom = 255;
  rt.settings.noBorder = true;
  rt.settings.fullScreen = true;
  rt.settings.vsync = true;
  rt.settings.interpolate = false;
  rt.settings.showCursor = false;
  window.mode.bitsPerPixel = 32;
  // The question callback always answers no, so the test relies on the 32-bit mode never asking
  // it.
  ASSERT_TRUE(StartGraphics(rt, window, device, [](std::string_view) { return false; }));
  EXPECT_EQ(real("window_get_region_width"), 8);
  // A scaling setting of 200 gives a region scale of 2.
  EXPECT_EQ(real("window_get_region_scale"), 2);
  EXPECT_TRUE(window.full);
  EXPECT_TRUE(window.onTop);
  EXPECT_EQ(window.frame, platform::Frame::None);
  // 8 * 2 = 16: the scaled windowed width is kept for the return from full screen.
  EXPECT_EQ(window.bounds.width, 16) << "the windowed size waiting for the return from full screen";
  EXPECT_EQ(real("window_get_color"), 255);
  EXPECT_TRUE(window.synchronised);
  EXPECT_FALSE(device.state.interpolate);
  EXPECT_EQ(device.backBufferWidth, 640);
  EXPECT_EQ(device.backBufferHeight, 480);
  ASSERT_FALSE(device.clears.empty());
  // Start-up clears to opaque black, whatever the colour outside the room.
  EXPECT_EQ(device.clears.back().argb, 0xFF000000u);
  EXPECT_FALSE(display.cursorShown());
  EXPECT_TRUE(window.modeRequests.empty()) << "no display mode was asked for";
}

TEST_F(DisplayTest, StartUpAsksToLeaveAColourDepthOtherThan16Or32) {
  // 24 bits per pixel is neither 16 nor 32, so start-up asks. The fake lists one 16-bit mode to
  // switch to.
  window.mode.bitsPerPixel = 24;
  window.modes.push_back({1024, 768, 16, 60});
  std::string asked;
  auto answer = [&](bool yes) {
    return [&asked, yes](std::string_view question) {
      asked = question;
      return yes;
    };
  };
  // Declining the switch makes start-up fail.
  EXPECT_FALSE(StartGraphics(rt, window, device, answer(false)));
  EXPECT_EQ(asked, "This application requires 16-bit or 32-bit color mode. Should I switch to a valid color mode?");
  ASSERT_TRUE(StartGraphics(rt, window, device, answer(true)));
  // Accepting sends only the depth, asking for 16 bits.
  EXPECT_EQ(window.modeRequests.back().wanted, (platform::DisplayMode{0, 0, 16, 0}));

  // With a chosen resolution, the settings' codes are sent as a full mode request and the question
  // is skipped.
  rt.settings.setResolution = true;  // a chosen depth asks nothing
  rt.settings.colorDepth = 2;
  rt.settings.resolution = 3;
  rt.settings.frequency = 1;
  asked.clear();
  ASSERT_TRUE(StartGraphics(rt, window, device, answer(false)));
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(window.modeRequests.back().wanted, (platform::DisplayMode{800, 600, 32, 60}));
}

}  // namespace
}  // namespace tessaly::graphics
