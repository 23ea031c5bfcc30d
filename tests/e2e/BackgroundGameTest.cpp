/*
 * Runs a headless game whose create event asks a sprite-made background for its size, builds a
 * gradient, saves it and adds it back as a new background. The test then checks the debug lines
 * printed and the saved picture's pixels. The room lists bg_ball as layer 0, so
 * background_width[0] reports the same background through the room.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "e2e/GameFiles.h"
#include "e2e/Tessaly.h"
#include "platform/PictureFile.h"

using namespace tessaly;
using e2e::runTessaly;
using e2e::write;
using e2e::writeSolidPng;

namespace {

// A game's own background and backgrounds made while it runs: sizes as the functions and the
// room's layers see them, and a gradient saved to a file and loaded again.
TEST(BackgroundGame, BackgroundsMadeSavedAndLoadedAgain) {
  e2e::Scratch dir("backgrounds");
  const auto project = dir.path / "project";
  ASSERT_TRUE(writeSolidPng(project / "backgrounds/bg_ball.png", 32, 32, 0xE0C040));
  write(project / "backgrounds/bg_ball.json", "{}");
  // The saved file has an upper-case .PNG extension and is still read back as a picture by
  // loadPictureFile.
  const std::string saved = dir / "Gradient.PNG";
  write(project / "objects/obj_main.json",
        R"({"events": {"create": [
      "show_debug_message(string(background_get_width(bg_ball)) + ' ' + string(background_width[0]));",
      "b = background_create_gradient(64, 32, 0, 16777215, 0); background_save(b, ')" +
            saved + R"(');",
      "c = background_add(')" +
            saved +
            R"(', 0, 0); show_debug_message(background_get_name(c) + ' ' + string(background_get_width(c)));",
      "show_debug_message(string(background_add_background('missing.qxbck')) + ' ' + string(background_exists(c + 1)));",
      "game_end();"
    ]}})");
  write(project / "rooms/room_main.json", R"({"backgrounds": [{"visible": true, "background": "bg_ball"}],
    "instances": [{"object": "obj_main", "x": 0, "y": 0}]})");
  write(project / "game.json", R"({"roomOrder": ["room_main"]})");

  // Five steps are more than enough, since the create event ends the game itself.
  const auto run = runTessaly("run --headless --steps 5 " + project.string());
  ASSERT_EQ(run.status, 0) << run.output;
  // bg_ball is 32 wide by function and by layer 0, and the added copy gets the generated name
  // __newbackground2 and width 64. A missing file gives -1, and handle c + 1 does not exist.
  EXPECT_EQ(run.output, "32 32\n__newbackground2 64\n-1 0\n");
  const auto gradient = platform::loadPictureFile(saved);
  ASSERT_TRUE(gradient);
  ASSERT_EQ(gradient->width, 64);
  const auto at = [&](int x) {
    const std::uint8_t* p = &gradient->bgra[static_cast<std::size_t>(x) * 4];
    // Packs the stored B, G, R, A bytes into 0xAARRGGBB for comparison.
    return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
  };
  EXPECT_EQ(at(0), 0xFF000000u);
  // Column 32 is halfway across 64, giving 0x80 in each colour channel.
  EXPECT_EQ(at(32), 0xFF808080u);
  EXPECT_EQ(at(63), 0xFFFBFBFBu);  // 63 / 64 of the way to white
}

}  // namespace
