#include <gtest/gtest.h>

#include <fstream>

#include "e2e/GameFiles.h"
#include "e2e/Tessaly.h"

using namespace tessaly;
using e2e::runTessaly;
using e2e::write;
using e2e::writeSolidPng;

namespace {

// A 32 x 32 sprite with its origin in the middle: the box follows the instance's position
// and scale, and a sprite made at run time is there for the sprite functions.
TEST(SpriteGame, InstancesTakeTheirBoxFromTheSprite) {
  e2e::Scratch dir("sprites");
  const auto project = dir.path / "project";
  ASSERT_TRUE(writeSolidPng(project / "sprites/spr_ball.png", 32, 32, 0xE0C040));
  write(project / "sprites/spr_ball.json", R"({"xoffset": 16, "yoffset": 16, "mask": {"box": "full"}})");
  write(project / "objects/obj_ball.json", R"({
    "sprite": "spr_ball",
    "events": {"create": [
      "show_debug_message(string(bbox_left) + ' ' + string(bbox_top) + ' ' + string(bbox_right) + ' ' + string(bbox_bottom));",
      "image_xscale = 2; show_debug_message(string(bbox_left) + ' ' + string(bbox_right));",
      "s = sprite_duplicate(spr_ball); show_debug_message(sprite_get_name(s) + ' ' + string(sprite_get_width(s)));",
      "sprite_delete(spr_ball); x += 1; show_debug_message(string(bbox_left)); game_end();"
    ]}
  })");
  write(project / "rooms/room_main.json", R"({"instances": [{"object": "obj_ball", "x": 100, "y": 50}]})");
  write(project / "game.json", R"({"roomOrder": ["room_main"]})");

  const auto run = runTessaly("run --headless --steps 5 " + project.string());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "84 34 115 65\n68 131\n__newsprite1 32\n-100000\n");
}

}  // namespace
