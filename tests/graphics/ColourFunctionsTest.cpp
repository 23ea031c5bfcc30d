/*
 * Checks the colour functions: HSV packing and unpacking, RGB channels, merging, the drawing alpha
 * that is stored inside the draw colour, circle precision, blend modes and clearing. Each call
 * goes through the recording device in DrawFixture, so the results are read from the draw state or
 * from the device's recorded state and clears.
 */
#include <gtest/gtest.h>

#include "DrawFixture.h"

namespace tessaly::graphics::testing {
namespace {

using ColourFunctions = DrawFixture;

TEST_F(ColourFunctions, HsvToColourAndBack) {
  struct Case {
    double h, s, v;
    double colour;
  };
  // Colours are BGR integers. Hue 85 at full saturation and value gives 65280 (pure green), and
  // hue 170 gives 16711680 (pure blue).
  for (const Case& c : {Case{0, 255, 255, 255}, Case{85, 255, 255, 65280}, Case{170, 255, 255, 16711680},
                        Case{255, 255, 255, 255}, Case{0, 0, 128, 8421504}, Case{128, 128, 200, 13157987},
                        Case{42, 255, 255, 64767}, Case{200, 100, 50, 3284524}})
    EXPECT_EQ(real("make_color_hsv", {c.h, c.s, c.v}), c.colour) << c.h << " " << c.s << " " << c.v;

  struct Back {
    double colour, hue, saturation, value;
  };
  // Magenta has red and blue both at the maximum: red decides, so its hue comes out of 300 degrees.
  for (const Back& c : {Back{16711680, 170, 255, 255}, Back{255, 0, 255, 255}, Back{65535, 42, 255, 255},
                        Back{16711935, 212, 255, 255}, Back{8421504, 0, 0, 128}, Back{0, 0, 0, 0},
                        Back{13157987, 128, 128, 200}}) {
    EXPECT_EQ(real("color_get_hue", {c.colour}), c.hue) << c.colour;
    EXPECT_EQ(real("color_get_saturation", {c.colour}), c.saturation) << c.colour;
    EXPECT_EQ(real("color_get_value", {c.colour}), c.value) << c.colour;
  }
}

TEST_F(ColourFunctions, ChannelsAndMerging) {
  // 1 + 512 + 196608 = 197121: red is the low byte and blue the high byte.
  EXPECT_EQ(real("make_color_rgb", {1, 2, 3}), 1 + 2 * 256 + 3 * 65536);
  EXPECT_EQ(real("make_color", {300, 0, 0}), 300);  // no clamping
  EXPECT_EQ(real("color_get_red", {0x123456}), 0x56);
  EXPECT_EQ(real("color_get_green", {0x123456}), 0x34);
  EXPECT_EQ(real("color_get_blue", {0x123456}), 0x12);
  // Each channel is (1 - 0.5) * a + 0.5 * b. Red is 127.5 and blue is 127.5, and both round to
  // 128.
  EXPECT_EQ(real("merge_color", {255, 16711680, 0.5}), 128 + 128 * 65536);  // 127.5 rounds to even
  // Red is 255 * 0.75 = 191.25, giving 191, and blue is 255 * 0.25 = 63.75, giving 64.
  EXPECT_EQ(real("merge_color", {255, 16711680, 0.25}), 191 + 64 * 65536);
  // 0 + (100 - 0) * 1.5 = 150, so the amount extrapolates past the second colour.
  EXPECT_EQ(real("merge_color", {0, 100, 1.5}), 150);  // the amount is not clamped
}

TEST_F(ColourFunctions, AlphaIsClampedAndTheColourCarriesIt) {
  call("draw_set_color", {255});
  call("draw_set_alpha", {0.5});
  // 0.5 * 255 = 127.5 rounds to alpha 0x80. The game's red (255) becomes ARGB 0xFF0000.
  EXPECT_EQ(g().drawState.colour, 0x80FF0000u);
  EXPECT_EQ(real("draw_get_color"), 255);
  call("draw_set_alpha", {1.5});
  EXPECT_EQ(real("draw_get_alpha"), 1);
  call("draw_set_alpha", {-1});
  EXPECT_EQ(real("draw_get_alpha"), 0);
  call("draw_set_color", {16711680});
  // The alpha clamped to 0 by the call before still applies, and the game's blue moves to the low
  // byte.
  EXPECT_EQ(g().drawState.colour, 0x000000FFu);
}

TEST_F(ColourFunctions, CirclePrecisionIsAMultipleOfFourFrom4To64) {
  // Requests round down to a multiple of four and are then clamped: 30 gives 28, 100 gives 64, and
  // 2 or -5 give 4.
  for (auto [asked, got] : {std::pair{30, 28}, {2, 4}, {100, 64}, {24, 24}, {-5, 4}}) {
    call("draw_set_circle_precision", {asked});
    EXPECT_EQ(g().drawState.circlePrecision, got) << asked;
  }
  call("draw_set_circle_precision", {8});
  // With 8 segments index 2 is a quarter turn, so the cosine is 0 and the sine is 1. Index 8
  // closes the circle, so the tables have precision + 1 entries.
  EXPECT_NEAR(g().drawState.circleCos[2], 0, 1e-12);
  EXPECT_NEAR(g().drawState.circleSin[2], 1, 1e-12);
  EXPECT_NEAR(g().drawState.circleCos[8], 1, 1e-12);
}

TEST_F(ColourFunctions, BlendModesSetTheirFactors) {
  struct Case {
    int mode, source, destination;
  };
  for (const Case& c :
       {Case{1, 5, 2}, Case{2, 5, 4}, Case{3, 1, 4}, Case{0, 5, 6}, Case{3, 1, 4}, Case{9, 5, 6}}) {
    call("draw_set_blend_mode", {c.mode});
    EXPECT_EQ(device.state.sourceBlend, c.source) << c.mode;
    EXPECT_EQ(device.state.destinationBlend, c.destination) << c.mode;
  }
  call("draw_set_blend_mode_ext", {7, 10});
  EXPECT_EQ(device.state.sourceBlend, 7);
  EXPECT_EQ(device.state.destinationBlend, 10);
}

TEST_F(ColourFunctions, ClearingFillsTheColourNotTheDepth) {
  // The drawing alpha of 0.2 must not leak into draw_clear, which clears fully opaque.
  call("draw_set_alpha", {0.2});
  call("draw_clear", {16711680});
  call("draw_clear_alpha", {255, 0.5});
  ASSERT_EQ(device.clears.size(), 2u);
  EXPECT_EQ(device.clears[0].argb, 0xFF0000FFu);
  // draw_clear_alpha takes its own alpha: 0.5 gives 0x80, with the game's red 255 in the ARGB red
  // byte.
  EXPECT_EQ(device.clears[1].argb, 0x80FF0000u);
  EXPECT_TRUE(device.clears[1].colour);
  EXPECT_FALSE(device.clears[1].depth);
}

}  // namespace
}  // namespace tessaly::graphics::testing
