#include <gtest/gtest.h>

#include "e2e/GameFiles.h"
#include "e2e/Tessaly.h"

using namespace tessaly;
using e2e::pixelAt;
using e2e::runTessaly;
using e2e::write;
using e2e::writeSolidPng;

namespace {

constexpr std::uint32_t kBlack = 0, kRed = 0x0000FF, kBlue = 0xFF0000;

// Two views of the same corner of the room side by side, the second turned by 90 degrees, and
// tiles below and above the instances by depth; the frame of step 2 is checked pixel by pixel.
TEST(RoomGame, ViewPortsTurnedViewsAndTheDepthOrderOfTilesReachTheScreen) {
  e2e::Scratch dir("room");
  const auto project = dir.path / "project";
  ASSERT_TRUE(writeSolidPng(project / "sprites/spr_red.png", 8, 8, 0xFF0000));
  write(project / "sprites/spr_red.json", "{}");
  ASSERT_TRUE(writeSolidPng(project / "backgrounds/bg_blue.png", 8, 8, 0x0000FF));
  write(project / "backgrounds/bg_blue.json", "{}");
  write(project / "objects/obj_red.json", R"({"sprite": "spr_red"})");
  write(project / "rooms/room.json", R"({
    "width": 100, "height": 100, "color": "#000000",
    "creationCode": "view_angle[1] = 90;",
    "viewsEnabled": true,
    "views": [
      {"visible": true, "wview": 100, "hview": 100, "wport": 100, "hport": 100},
      {"visible": true, "wview": 100, "hview": 100, "xport": 100, "wport": 100, "hport": 100}
    ],
    "instances": [
      {"object": "obj_red", "x": 8, "y": 8},
      {"object": "obj_red", "x": 40, "y": 8},
      {"object": "obj_red", "x": 60, "y": 8}
    ],
    "tiles": [
      {"background": "bg_blue", "x": 40, "y": 8, "width": 8, "height": 8, "depth": 100},
      {"background": "bg_blue", "x": 60, "y": 8, "width": 8, "height": 8, "depth": -100}
    ]
  })");
  write(project / "game.json", R"({"roomOrder": ["room"]})");

  const auto run = runTessaly("run --headless --steps 2 --screenshot 2:" + dir / "shot.png " + project.string());
  ASSERT_EQ(run.status, 0) << run.output;
  const auto shot = platform::loadPictureFile(dir / "shot.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 200) << "the region holds both ports";
  EXPECT_EQ(shot->height, 100);
  struct Point {
    int x, y;
    std::uint32_t colour;
    const char* what;
  };
  const Point points[] = {
      {12, 12, kRed, "the first view shows the room as it is"},
      {20, 12, kBlack, "right of the instance"},
      {44, 12, kRed, "an instance above a deeper tile"},
      {64, 12, kBlue, "a tile above the instance"},
      // Turned by 90 degrees, the room's (x, y) shows at (y, 100 - x) of the port.
      {112, 88, kRed, "the second view shows it turned"},
      {112, 12, kBlack, "where the unturned view would show it"},
      {112, 35, kBlue, "the tile above the third instance, turned"},
  };
  for (const Point& p : points)
    EXPECT_EQ(pixelAt(*shot, p.x, p.y), p.colour) << p.what << " at " << p.x << "," << p.y;
}

}  // namespace
