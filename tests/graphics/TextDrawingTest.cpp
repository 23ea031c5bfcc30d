#include <gtest/gtest.h>

#include "TextFixture.h"

namespace tessaly::graphics::testing {
namespace {

using Corners = std::vector<std::pair<float, float>>;

class TextDrawing : public TextFixture {
 protected:
  TextDrawing() {
    loadFonts({gridFont()});
    call("draw_set_font", {0});
  }
};

TEST_F(TextDrawing, GlyphsArePartsOfTheFontTextureAtThePenInTheCurrentColour) {
  g().drawState.colour = 0x80123456;
  call("draw_text", {100, 50, "aj"});
  ASSERT_EQ(device.draws.size(), 2u);
  const auto& a = device.draws[0];
  EXPECT_EQ(a.texture, g().textures.handle(g().fonts.get(0)->texture()));
  ASSERT_EQ(a.vertices.size(), 4u);
  const float u0 = 12.0f * ('a' - 32) / 2048;
  const float u1 = (12.0f * ('a' - 32) + 11) / 2048;
  const float v1 = 20.0f / 32;  // the texture is 32 high
  const Vertex expected[4] = {{99.5f, 49.5f, 0, 0x80123456, u0, 0},
                              {110.5f, 49.5f, 0, 0x80123456, u1, 0},
                              {110.5f, 69.5f, 0, 0x80123456, u1, v1},
                              {99.5f, 69.5f, 0, 0x80123456, u0, v1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(a.vertices[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(a.vertices[i].y, expected[i].y) << i;
    EXPECT_FLOAT_EQ(a.vertices[i].u, expected[i].u) << i;
    EXPECT_FLOAT_EQ(a.vertices[i].v, expected[i].v) << i;
    EXPECT_EQ(a.vertices[i].colour, expected[i].colour) << i;
  }
  // 'j' is drawn one pixel left of the pen, which 'a' moved 10 to the right.
  EXPECT_FLOAT_EQ(device.draws[1].vertices[0].x, 108.5f);
}

TEST_F(TextDrawing, AlignmentMovesLinesByTheirWidthAndTheBlockByItsLines) {
  struct Case {
    int halign, valign;
    const char* text;
    Corners corners;
  };
  const Case cases[] = {
      {0, 0, "aa#a", {{99.5f, 49.5f}, {109.5f, 49.5f}, {99.5f, 69.5f}}},
      {1, 0, "aa#a", {{89.5f, 49.5f}, {99.5f, 49.5f}, {94.5f, 69.5f}}},
      {2, 0, "aa#a", {{79.5f, 49.5f}, {89.5f, 49.5f}, {89.5f, 69.5f}}},
      {0, 1, "aa#a", {{99.5f, 29.5f}, {109.5f, 29.5f}, {99.5f, 49.5f}}},
      {0, 2, "aa#a", {{99.5f, 9.5f}, {109.5f, 9.5f}, {99.5f, 29.5f}}},
      {7, -1, "a", {{99.5f, 49.5f}}},    // unknown alignments act as left and top
      {1, 1, "a#a#a", {{94.5f, 19.5f}, {94.5f, 39.5f}, {94.5f, 59.5f}}},  // 3 x 20 div 2 up
  };
  for (const Case& c : cases) {
    call("draw_set_halign", {c.halign});
    call("draw_set_valign", {c.valign});
    call("draw_text", {100, 50, c.text});
    EXPECT_EQ(takeCorners(), c.corners) << c.text << " " << c.halign << " " << c.valign;
  }
  // A line 101 pixels wide starts 50 pixels left of x.
  call("draw_set_halign", {1});
  call("draw_set_valign", {0});
  call("draw_text", {100, 50, "aaaaaaaaa -"});
  EXPECT_FLOAT_EQ(takeCorners().at(0).first, 49.5f);
}

TEST_F(TextDrawing, ExtendedTextWrapsAndSeparatesLinesAsAsked) {
  call("draw_text_ext", {0, 0, "aa bb cc", 30, 50});
  EXPECT_EQ(takeCorners(), (Corners{{-0.5f, -0.5f}, {9.5f, -0.5f}, {19.5f, -0.5f},  // "aa "
                                    {24.5f, -0.5f}, {34.5f, -0.5f}, {44.5f, -0.5f},  // "bb "
                                    {-0.5f, 29.5f}, {9.5f, 29.5f}}));               // "cc"
  call("draw_text_ext", {0, 0, "a#a", -1, -1});
  EXPECT_EQ(takeCorners(), (Corners{{-0.5f, -0.5f}, {-0.5f, 19.5f}}));
}

TEST_F(TextDrawing, ColourVariantsBlendTheCornersAlongEachLine) {
  // Red to blue along the top, lime to white along the bottom, half transparent.
  call("draw_text_color", {0, 0, "ab#b", 255, 0xFF0000, 0xFFFFFF, 0x00FF00, 0.5});
  ASSERT_EQ(device.draws.size(), 3u);
  auto colours = [&](std::size_t i) {
    const auto& v = device.draws[i].vertices;
    return std::vector<std::uint32_t>{v[0].colour, v[1].colour, v[2].colour, v[3].colour};
  };
  // 'a' covers the first half of the 20 pixel line; each corner channel is rounded (127.5 to 128).
  EXPECT_EQ(colours(0), (std::vector<std::uint32_t>{0x80FF0000, 0x80800080, 0x8080FF80, 0x8000FF00}));
  EXPECT_EQ(colours(1), (std::vector<std::uint32_t>{0x80800080, 0x800000FF, 0x80FFFFFF, 0x8080FF80}));
  // The second line, 10 wide, has the whole blend on its one character.
  EXPECT_EQ(colours(2), (std::vector<std::uint32_t>{0x80FF0000, 0x800000FF, 0x80FFFFFF, 0x8000FF00}));
}

TEST_F(TextDrawing, TransformedTextTurnsLinesAndGlyphsAroundThePoint) {
  // At 90 degrees the baseline points up the screen and lines follow to the right.
  call("draw_text_transformed", {100, 50, "ab#a", 2, 3, 90});
  ASSERT_EQ(device.draws.size(), 3u);
  const auto& a = device.draws[0].vertices;
  EXPECT_NEAR(a[0].x, 99.5f, 1e-4);
  EXPECT_NEAR(a[0].y, 50.5f, 1e-4);
  EXPECT_NEAR(a[1].x, 99.5f, 1e-4);  // top-right: 11 x 2 along the baseline
  EXPECT_NEAR(a[1].y, 28.5f, 1e-4);
  EXPECT_NEAR(a[3].x, 159.5f, 1e-4);  // bottom-left: 20 x 3 down the glyph
  EXPECT_NEAR(device.draws[1].vertices[0].y, 30.5f, 1e-4);
  EXPECT_NEAR(device.draws[2].vertices[0].x, 100 + 60 - 0.5f, 1e-4);  // next line 20 x 3 further
  EXPECT_NEAR(device.draws[2].vertices[0].y, 50.5f, 1e-4);
  device.draws.clear();

  // Bottom and right alignment move by whole pixels: two lines of 60 up, a line of 10 x 1.5
  // rounded to 15 (halves to even) left.
  call("draw_set_halign", {2});
  call("draw_set_valign", {2});
  call("draw_text_ext_transformed", {100, 50, "a#a", -1, -1, 1.5, 3, 0});
  EXPECT_EQ(takeCorners(), (Corners{{84.5f, -70.5f}, {84.5f, -10.5f}}));
  call("draw_set_halign", {1});
  call("draw_text_transformed", {100, 50, "a", 1.5, 1, 0});
  EXPECT_EQ(takeCorners(), (Corners{{91.5f, 29.5f}}));  // -7.5 rounds to -8
}

TEST_F(TextDrawing, ARealIsDrawnAsAnIntegerOrWithTwoDecimals) {
  call("draw_text", {0, 0, 2.5});
  EXPECT_EQ(takeCorners().size(), 4u);  // "2.50"
  call("draw_text", {0, 0, 3});
  EXPECT_EQ(takeCorners().size(), 1u);
  EXPECT_EQ(real("string_width", {2.5}), 40);
  EXPECT_EQ(real("string_width", {""}), 1);
  EXPECT_EQ(real("string_height", {""}), 1);
  EXPECT_EQ(real("string_height_ext", {"aa bb cc", 5, 30}), 30);
  EXPECT_EQ(real("string_width_ext", {"aa bb cc", 5, 30}), 25);
}

}  // namespace
}  // namespace tessaly::graphics::testing
