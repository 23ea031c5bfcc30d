#include <gtest/gtest.h>

#include <fstream>

#include "e2e/GameFiles.h"
#include "e2e/Tessaly.h"
#include "platform/PictureFile.h"

using namespace tessaly;
using e2e::runTessaly;
using e2e::write;
using e2e::pixelAt;

namespace {

// A 320 x 240 room at scale 2 in the headless window: what the game reads back of the window,
// the screen and the mouse, and which frames it shows with automatic drawing off.
TEST(WindowGame, TheWindowFollowsTheRegionAndTheGameDrawsWhenItAsks) {
  e2e::Scratch dir("window");
  const auto project = dir.path / "project";
  write(project / "game.json", R"({"roomOrder": ["room_main"], "settings": {"scaling": 200}})");
  write(project / "rooms/room_main.json",
        R"({"width": 320, "height": 240, "color": "#0000FF", "instances": [{"object": "obj_probe"}]})");
  write(project / "objects/obj_probe.json", R"({"events": {
    "create": [
      "show_debug_message(string(display_get_width()) + ' ' + string(display_get_height()) + ' ' + string(display_get_colordepth()));",
      "show_debug_message(string(window_get_width()) + ' ' + string(window_get_height()) + ' ' + string(window_get_region_width()));",
      "window_set_size(100, 100); show_debug_message(string(window_get_width()));",
      "window_set_fullscreen(true); show_debug_message(string(window_get_fullscreen()) + ' ' + string(window_get_width()));",
      "window_set_fullscreen(false); show_debug_message(string(window_get_fullscreen()) + ' ' + string(window_get_width()));",
      "window_mouse_set(30, 50); show_debug_message(string(window_mouse_get_x()) + ' ' + string(window_views_mouse_get_y()));",
      "show_debug_message(string(display_test_all(display_get_width(), display_get_height(), 0, 32)) + ' ' + string(display_set_size(12345, 17)));",
      "window_set_caption('Probe'); show_debug_message(window_get_caption());",
      "set_automatic_draw(false); n = 0;"
    ],
    "step": "n += 1; if (n == 2) { background_color = c_red; screen_redraw(); }"
  }})");

  const auto run = runTessaly("run --headless --steps 3 --screenshot 1:" + dir / "first.png --screenshot 3:" +
                              dir / "third.png " + project.string());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "1024 768 32\n640 480 320\n640\n1 1024\n0 640\n30 25\n1 0\nProbe\n");

  const auto first = platform::loadPictureFile(dir / "first.png");
  const auto third = platform::loadPictureFile(dir / "third.png");
  ASSERT_TRUE(first && third);
  EXPECT_EQ(first->width, 320);
  EXPECT_EQ(first->height, 240);
  EXPECT_EQ(pixelAt(*first, 160, 120), 0u) << "nothing drawn yet";
  EXPECT_EQ(pixelAt(*third, 160, 120), 0x0000FFu) << "screen_redraw drew the room";
}

// With the OpenGL driver out of reach, a headless game that ends before it draws still runs (the
// driver is loaded only for the first drawing), and one that draws stops there with the reason.
TEST(WindowGame, AHeadlessGameNeedsTheGraphicsDriverOnlyOnceItDraws) {
  e2e::Scratch dir("nodriver");
  write(dir.path / "quiet.tsl", "show_debug_message('no drawing'); game_end();\n");
  write(dir.path / "draws.tsl", "draw_rectangle(0, 0, 10, 10, false); show_debug_message('drawn');\n");
  ::setenv("LIBGL_DRIVERS_PATH", dir.path.c_str(), 1);
  const auto quiet = runTessaly("run --headless " + dir / "quiet.tsl");
  const auto draws = runTessaly("run --headless --steps 2 " + dir / "draws.tsl");
  ::unsetenv("LIBGL_DRIVERS_PATH");

  EXPECT_EQ(quiet.status, 0) << quiet.output;
  EXPECT_NE(quiet.output.find("no drawing"), std::string::npos) << quiet.output;
  EXPECT_EQ(draws.status, 1) << draws.output;
  EXPECT_NE(draws.output.find("cannot start the graphics"), std::string::npos) << draws.output;
  EXPECT_EQ(draws.output.find("drawn"), std::string::npos) << draws.output;
}

}  // namespace
