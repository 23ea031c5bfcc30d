#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "e2e/GameFiles.h"
#include "e2e/Tessaly.h"
#include "platform/PictureFile.h"

using namespace tessaly;
using e2e::runTessaly;
using e2e::write;

namespace {

// A font the project gives only by face and size is rendered by the builder exactly as the
// runner renders the same font made with font_add.
TEST(TextGame, AProjectFontMeasuresLikeTheSameFontMadeAtRunTime) {
  e2e::Scratch dir("fonts");
  const auto project = dir.path / "project";
  write(project / "fonts/fnt_big.json", R"({"size": 20, "last": 127})");
  write(project / "rooms/room_main.json", R"({"creationCode": {"file": "room_main/creation.tsl"}})");
  write(project / "rooms/room_main/creation.tsl", R"(
    draw_set_font(fnt_big); a = string_width('Hello'); h = string_height('a#b');
    f = font_add('Arial', 20, 0, 0, 32, 127); draw_set_font(f);
    show_debug_message(font_get_fontname(fnt_big) + ' ' + string(a == string_width('Hello')) + ' ' + string(a > 50)
                       + ' ' + string(h == 2 * string_height('a')) + ' ' + font_get_name(f));
    draw_set_font(-1);
    show_debug_message(string(string_width('')) + ' ' + string(string_width(2.5) == string_width('2.50')));
    game_end();
  )");
  write(project / "game.json", R"({"roomOrder": ["room_main"]})");

  const auto run = runTessaly("run --headless --steps 3 " + project.string());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "Arial 1 1 1 __newfont1\n1 1\n");
}

// Where the dark pixels of a band of rows are: first and last column, first and last row.
struct Ink {
  int left = 1 << 30;
  int right = -1;
  int top = 1 << 30;
  int bottom = -1;
  int darkest = 255;
  int reddest = 0;  // red minus the larger of green and blue
};

Ink inkIn(const platform::Picture& shot, int firstRow, int lastRow) {
  Ink ink;
  for (int y = std::max(firstRow, 0); y <= lastRow && y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const std::uint8_t* p = &shot.bgra[static_cast<std::size_t>(y * shot.width + x) * 4];
      const int lightest = std::max({p[0], p[1], p[2]});
      ink.reddest = std::max(ink.reddest, p[2] - std::max(p[0], p[1]));
      if (lightest > 200 && p[2] - std::max(p[0], p[1]) < 100) continue;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
      ink.darkest = std::min(ink.darkest, lightest);
    }
  }
  return ink;
}

// Black text on white, left, centred and right aligned on their points, a wrapped paragraph
// and a red line; the game prints the sizes it measured, which the pixels must keep to.
TEST(TextGame, AlignedAndWrappedTextLandsWhereItWasMeasured) {
  e2e::Scratch dir("text");
  const auto project = dir.path / "project";
  write(project / "fonts/fnt_big.json", R"({"size": 24, "bold": true, "last": 127})");
  write(project / "objects/obj_text.json",
        R"({"events": {"create": {"file": "obj_text/create.tsl"}, "draw": {"file": "obj_text/draw.tsl"}}})");
  write(project / "objects/obj_text/create.tsl", R"(
    draw_set_font(fnt_big);
    show_debug_message(string(string_height('A')) + ' ' + string(string_width('Left')) + ' '
                       + string(string_width('Centre')) + ' ' + string(string_width('Right')) + ' '
                       + string(string_width_ext('one two three four', -1, 150)) + ' '
                       + string(string_height_ext('one two three four', -1, 150)));
  )");
  write(project / "objects/obj_text/draw.tsl", R"(
    draw_set_font(fnt_big);
    draw_text(100, 20, 'Left');
    draw_set_halign(fa_center); draw_text(320, 90, 'Centre');
    draw_set_halign(fa_right); draw_text(540, 160, 'Right');
    draw_set_halign(fa_left); draw_text_ext(100, 230, 'one two three four', -1, 150);
    draw_text_color(100, 420, 'Red', c_red, c_red, c_red, c_red, 1);
  )");
  write(project / "rooms/room_main.json",
        R"({"color": "#FFFFFF", "instances": [{"object": "obj_text", "x": 0, "y": 0}]})");
  write(project / "game.json", R"({"roomOrder": ["room_main"]})");

  const std::string shotFile = dir / "shot.png";
  const auto run = runTessaly("run --headless --steps 2 --screenshot 2:" + shotFile + " " + project.string());
  ASSERT_EQ(run.status, 0) << run.output;
  std::istringstream sizes(run.output);
  int h = 0, left = 0, centre = 0, right = 0, wrapWidth = 0, wrapHeight = 0;
  ASSERT_TRUE(sizes >> h >> left >> centre >> right >> wrapWidth >> wrapHeight) << run.output;
  const std::optional<platform::Picture> shot = platform::loadPictureFile(shotFile);
  ASSERT_TRUE(shot);

  // Each text's ink lies inside the box it was measured to, starting right at the left edge for
  // left alignment, and ending right at the point for right alignment.
  const Ink l = inkIn(*shot, 20, 20 + h - 1);
  EXPECT_LT(l.darkest, 60);
  EXPECT_GE(l.left, 100);
  EXPECT_LE(l.left, 103);
  EXPECT_LT(l.right, 100 + left);
  const Ink c = inkIn(*shot, 90, 90 + h - 1);
  EXPECT_GE(c.left, 320 - centre / 2);
  EXPECT_LE(c.left, 320 - centre / 2 + 3);
  EXPECT_LT(c.right, 320 - centre / 2 + centre);
  const Ink r = inkIn(*shot, 160, 160 + h - 1);
  EXPECT_GE(r.left, 540 - right);
  EXPECT_LT(r.right, 540);
  EXPECT_GE(r.right, 540 - 4);
  EXPECT_GE(l.top, 20);
  EXPECT_LE(l.bottom, 20 + h - 1);

  // The paragraph wraps to lines of at most 150 pixels, one line height apart.
  ASSERT_GE(wrapHeight / h, 2);
  EXPECT_LE(wrapWidth, 150);
  const Ink block = inkIn(*shot, 230, 230 + wrapHeight - 1);
  EXPECT_LT(block.right, 100 + wrapWidth);
  for (int line = 0; line < wrapHeight / h; ++line)
    EXPECT_LT(inkIn(*shot, 230 + line * h, 230 + (line + 1) * h - 1).darkest, 60) << "line " << line;
  EXPECT_EQ(inkIn(*shot, 230 + wrapHeight, 410).right, -1);  // nothing below the paragraph

  EXPECT_GT(inkIn(*shot, 420, 420 + h - 1).reddest, 150);
}

}  // namespace
