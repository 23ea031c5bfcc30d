/*
 * Runs one headless room for 40 steps and compares the debug lines it prints. A ball with a full
 * rectangle mask moves right into a solid wall and reverses, and a walker follows a two-point
 * path. A control object's alarm then queries the ball's state and uses collision_point,
 * instance_find and place_free against the wall before ending the game.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "e2e/GameFiles.h"
#include "e2e/Tessaly.h"

using namespace tessaly;
using e2e::runTessaly;
using e2e::write;
using e2e::writeSolidPng;

namespace {

// A ball running into a solid wall bounces off it, a walker follows a path to its end, and the
// collision queries find the wall: what a player of the built game would see happen.
TEST(MotionGame, BallsBounceOffWallsAndWalkersFollowPaths) {
  e2e::Scratch dir("motion");
  const auto project = dir.path / "project";
  ASSERT_TRUE(writeSolidPng(project / "sprites/spr_ball.png", 32, 32, 0xE0C040));
  // The centred origin and full box make the 32 by 32 mask span x - 16..x + 15, so the wall at 200
  // covers 184..215.
  write(project / "sprites/spr_ball.json",
        R"({"xoffset": 16, "yoffset": 16, "mask": {"shape": "rectangle", "box": "full"}})");
  write(project / "paths/pth_line.json", R"({"closed": false, "points": [[0, 0], [100, 0]]})");
  write(project / "objects/obj_wall.json", R"({"sprite": "spr_ball", "solid": true})");
  write(project / "objects/obj_ball.json", R"({
    "sprite": "spr_ball",
    "events": {
      "create": "hspeed = 4;",
      "collision:obj_wall": "show_debug_message('hit at ' + string(x)); hspeed = -hspeed;"
    }
  })");
  write(project / "objects/obj_walker.json", R"({
    "events": {
      "create": "path_start(pth_line, 5, 0, true);",
      "other:end_of_path": "show_debug_message('path end at ' + string(x) + ',' + string(y));"
    }
  })");
  write(project / "objects/obj_control.json", R"({
    "events": {
      "create": "alarm[0] = 25;",
      "alarm:0": [
        "show_debug_message('ball ' + string(obj_ball.x) + ' ' + string(obj_ball.hspeed));",
        "show_debug_message(string(collision_point(200, 100, obj_wall, true, false) == instance_find(obj_wall, 0)) + ' ' + string(obj_ball.x < 150));",
        "with (obj_ball) show_debug_message(string(place_free(190, 100)) + ' ' + string(place_free(100, 300)));",
        "game_end();"
      ]
    }
  })");
  write(project / "rooms/room_main.json", R"({"instances": [
    {"object": "obj_ball", "x": 100, "y": 100},
    {"object": "obj_wall", "x": 200, "y": 100},
    {"object": "obj_walker", "x": 300, "y": 300},
    {"object": "obj_control", "x": 0, "y": 0}
  ]})");
  write(project / "game.json", R"({"roomOrder": ["room_main"]})");

  const auto run = runTessaly("run --headless --steps 40 " + project.string());
  ASSERT_EQ(run.status, 0) << run.output;
  // At speed 4 from 100, the ball first overlaps the wall at 172, and the message reports 168.
  // After the reversal it is at 140 moving at -4 when the alarm fires. (200, 100) hits the wall.
  // place_free is 0 where the ball's mask would overlap the wall at 190 and 1 at (100, 300).
  EXPECT_EQ(run.output, "hit at 168\npath end at 100,0\nball 140 -4\n1 1\n0 1\n");
}

}  // namespace
