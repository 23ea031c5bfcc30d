/*
 * Builds small projects whose draw events exercise shapes, sprites, rotation, alpha, blend modes
 * and surfaces, then checks the headless frame pixel by pixel. The game also prints values read
 * back from a surface and the screen, and saves screenshots whose file headers are checked. A
 * second test places instances over a wide range of depths and expects every one of them on
 * screen.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "e2e/GameFiles.h"
#include "e2e/Tessaly.h"
#include "graphics/PngWriter.h"
#include "platform/PictureFile.h"

using namespace tessaly;
using e2e::runTessaly;
using e2e::write;
using e2e::writeSolidPng;
using e2e::pixelAt;

namespace {

// Reads the first n bytes of a file. If the file is shorter or missing, the rest stays zero bytes,
// so the comparison fails instead of throwing.
std::string head(const std::string& file, std::size_t n) {
  std::string bytes(n, '\0');
  std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(n));
  return bytes;
}

// Colours in the game's 0xBBGGRR order, the order pixelAt returns, which is why kRed is 0x0000FF.
constexpr std::uint32_t kBlack = 0, kWhite = 0xFFFFFF, kRed = 0x0000FF, kBlue = 0xFF0000, kYellow = 0x00FFFF,
                        kAqua = 0xFFFF00;

// One draw event exercises shapes, sprites, blending and a surface; the frame of step 2 is
// checked pixel by pixel, on a black room.
TEST(DrawGame, ShapesSpritesBlendingAndSurfacesReachTheScreen) {
  e2e::Scratch dir("draw");
  const auto project = dir.path / "project";
  // writeSolidPng takes 0xRRGGBB, so this 4 by 4 sprite is red and reads back as kRed.
  ASSERT_TRUE(writeSolidPng(project / "sprites/spr_box.png", 4, 4, 0xFF0000));
  // Origin (2, 2): drawn at (100, 20) it covers x 98..101 and y 18..21, the bounds the point table
  // checks.
  write(project / "sprites/spr_box.json", R"({"xoffset": 2, "yoffset": 2})");
  // Origin (0, 1) on an 8 by 2 bar. Turned 90 degrees at (200, 30), it stands over x 199..200 and
  // reaches y 23 at its tip.
  ASSERT_TRUE(writeSolidPng(project / "sprites/spr_bar.png", 8, 2, 0xFF0000));
  write(project / "sprites/spr_bar.json", R"({"xoffset": 0, "yoffset": 1})");
  // The draw event runs every step, and the reported flag limits the message and the two screen
  // saves to the first draw.
  write(project / "objects/obj_draw/draw.tsl", R"(
draw_set_color(c_white);
draw_rectangle(10, 10, 20, 20, false);
draw_set_circle_precision(4);
draw_circle(60, 20, 10, false);
draw_set_circle_precision(24);
draw_circle(60, 60, 10, false);
draw_sprite(spr_box, 0, 100, 20);
draw_sprite_ext(spr_box, 0, 140, 20, 2, 3, 0, c_white, 1);
draw_sprite_ext(spr_bar, 0, 200, 30, 1, 1, 90, c_white, 1);
draw_set_alpha(0.5);
draw_rectangle(10, 100, 20, 110, false);
draw_set_alpha(1);
draw_set_color(c_red);
draw_rectangle(40, 100, 50, 110, false);
draw_set_blend_mode(bm_add);
draw_set_color(c_lime);
draw_rectangle(40, 100, 50, 110, false);
draw_set_blend_mode(bm_normal);
draw_set_color(c_white);
draw_rectangle(70, 100, 80, 110, false);
draw_set_blend_mode(bm_subtract);
draw_set_color(c_red);
draw_rectangle(70, 100, 80, 110, false);
draw_set_blend_mode(bm_normal);
surface_set_target(s);
draw_clear(c_blue);
draw_set_color(c_yellow);
draw_rectangle(0, 0, 7, 7, false);
surface_reset_target();
draw_surface(s, 250, 10);
if (!reported) {
  reported = true;
  show_debug_message(string(surface_getpixel(s, 1, 1)) + ' ' + string(surface_getpixel(s, 10, 10)) + ' '
                     + string(draw_getpixel(15, 15)));
  screen_save(global.save_folder + 'shot.PNG');
  screen_save(global.save_folder + 'shot.jpg');
}
)");
  // The surface is made in the create event, so it exists before the first draw targets it.
  write(project / "objects/obj_draw.json", R"({"events": {
    "create": "s = surface_create(16, 16); reported = false;",
    "draw": {"file": "obj_draw/draw.tsl"}}})");
  // Appending an empty path gives the folder with a trailing separator, so the draw code can
  // append file names directly.
  write(project / "rooms/room_main.json", R"({"width": 320, "height": 240, "color": "#000000",
    "creationCode": "global.save_folder = ')" +
                                              (dir.path / "").string() + R"(';",
    "instances": [{"object": "obj_draw"}]})");
  write(project / "game.json", R"({"roomOrder": ["room_main"]})");

  // Three steps are run, and the frame of step 2 is written to frame.png.
  const auto run =
      runTessaly("run --headless --steps 3 --screenshot 2:" + dir / "frame.png " + project.string());
  ASSERT_EQ(run.status, 0) << run.output;
  // Surface (1, 1) is inside the yellow square (65535), and (10, 10) shows the blue clear colour
  // (16711680). Screen (15, 15) lies in the white rectangle (16777215).
  EXPECT_EQ(run.output, "65535 16711680 16777215\n");
  EXPECT_EQ(head(dir / "shot.PNG", 4), "\x89PNG");
  // The file saved under a .jpg name starts with "BM".
  EXPECT_EQ(head(dir / "shot.jpg", 2), "BM");

  const auto shot = platform::loadPictureFile(dir / "frame.png");
  ASSERT_TRUE(shot);
  struct Point {
    int x, y;
    std::uint32_t colour;
    const char* what;
  };
  for (const Point& p : {
           // The scaled sprite's origin becomes (4, 6) at scale 2 by 3, so from (140, 20) it spans
           // x 136..143 and y 14..25.
           Point{10, 10, kWhite, "rectangle top-left"},
           Point{20, 20, kWhite, "rectangle bottom-right, at x2 + 0.01"},
           Point{21, 15, kBlack, "right of the rectangle"},
           Point{15, 21, kBlack, "below the rectangle"},
           Point{9, 15, kBlack, "left of the rectangle"},
           Point{63, 14, kWhite, "inside the diamond of precision 4"},
           Point{66, 13, kBlack, "outside the diamond, inside a round circle"},
           Point{66, 53, kWhite, "inside the circle of precision 24"},
           Point{98, 18, kRed, "sprite hangs from its origin"},
           Point{101, 21, kRed, "sprite's last pixel"},
           Point{102, 20, kBlack, "right of the sprite"},
           Point{100, 17, kBlack, "above the sprite"},
           Point{136, 14, kRed, "scaled sprite's first pixel"},
           Point{143, 25, kRed, "scaled sprite's last pixel"},
           Point{144, 20, kBlack, "right of the scaled sprite"},
           Point{140, 26, kBlack, "below the scaled sprite"},
           Point{199, 25, kRed, "the bar turned counter-clockwise points up"},
           Point{200, 23, kRed, "its tip"},
           Point{200, 22, kBlack, "beyond its tip"},
           Point{205, 30, kBlack, "where the unturned bar would lie"},
           Point{45, 105, kYellow, "red plus lime added"},
           Point{75, 105, kAqua, "red subtracted from white"},
           Point{250, 10, kYellow, "the surface's rectangle"},
           Point{257, 17, kYellow, "its last pixel"},
           Point{258, 18, kBlue, "the surface's clear colour"},
           Point{265, 25, kBlue, "the surface's last pixel"},
           Point{266, 26, kBlack, "beyond the surface"},
       })
    EXPECT_EQ(pixelAt(*shot, p.x, p.y), p.colour) << p.what << " at " << p.x << "," << p.y;
  // White at alpha 0.5 over black gives about 128 in each channel; the tolerance of 2 covers
  // rounding.
  const std::uint32_t half = pixelAt(*shot, 15, 105);
  for (int shift : {0, 8, 16}) {
    const int channel = static_cast<int>((half >> shift) & 0xFF);
    EXPECT_NEAR(channel, 128, 2) << "white at alpha 0.5 on black";
  }
}

}  // namespace

// Depth orders 2D drawing and clips nothing: instances from depth -10^6 to 10^6 all draw.
TEST(DrawGame, InstancesAtAnyDepthAreDrawn) {
  e2e::Scratch dir("depths");
  const auto project = dir.path / "project";
  write(project / "objects/obj_box.json", R"({"events": {
    "draw": "draw_set_color(c_white); draw_rectangle(x, 0, x + 7, 7, false);"}})");
  // Eight instances 10 pixels apart, each given one of the depths in turn, from -10^6 to 10^6.
  write(project / "objects/obj_spawn/create.tsl", R"(
var depths, i;
depths[0] = -1000000; depths[1] = -100000; depths[2] = -16500; depths[3] = -15000;
depths[4] = 0; depths[5] = 16500; depths[6] = 100000; depths[7] = 1000000;
for (i = 0; i < 8; i += 1) (instance_create(i * 10, 0, obj_box)).depth = depths[i];
)");
  write(project / "objects/obj_spawn.json", R"({"events": {"create": {"file": "obj_spawn/create.tsl"}}})");
  write(project / "rooms/room_main.json", R"({"width": 100, "height": 20, "color": "#000000",
    "instances": [{"object": "obj_spawn"}]})");
  write(project / "game.json", R"({"roomOrder": ["room_main"]})");

  const auto run = runTessaly("run --headless --steps 2 --screenshot 2:" + dir / "frame.png " + project.string());
  ASSERT_EQ(run.status, 0) << run.output;
  const auto shot = platform::loadPictureFile(dir / "frame.png");
  ASSERT_TRUE(shot);
  // x = i * 10 + 3, y = 3 lies inside the 8 by 8 box of instance i.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(pixelAt(*shot, i * 10 + 3, 3), kWhite) << "instance " << i;
}
