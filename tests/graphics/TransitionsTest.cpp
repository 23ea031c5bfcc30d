#include <gtest/gtest.h>

#include "DrawFixture.h"
#include "graphics/SurfaceTable.h"
#include "graphics/Transitions.h"

namespace tessaly::graphics::testing {
namespace {

class Transitions : public DrawFixture {
 protected:
  Transitions() {
    g().setRegion(200, 100);
    a = createSurface(g(), 200, 100);
    b = createSurface(g(), 200, 100);
    device.draws.clear();
  }
  TextureHandle handleOf(std::int32_t surface) {
    return g().textures.handle(g().surfaces.get(surface)->texture);
  }
  std::int32_t a = -1, b = -1;
};

TEST_F(Transitions, GrowingSlidingAndSpinningGeometry) {
  DrawTransitionFrame(g(), 1, a, b, 0.25, 80);
  ASSERT_EQ(device.draws.size(), 2u);
  EXPECT_EQ(device.draws[0].texture, handleOf(a));
  EXPECT_THAT(points(device.draws[1]),
              ::testing::ElementsAre(At(-0.5, -0.5), At(49.5, -0.5), At(49.5, 99.5), At(-0.5, 99.5)));

  device.draws.clear();
  DrawTransitionFrame(g(), 7, a, b, 0.5, 80);  // slides in from the right
  EXPECT_THAT(points(device.draws[1])[0], At(99.5, -0.5));

  // A quarter of the size, turned by 180 degrees, its centre on the region's centre.
  device.draws.clear();
  DrawTransitionFrame(g(), 18, a, b, 0.25, 80);
  ASSERT_EQ(device.draws.size(), 2u);
  double cx = 0, cy = 0;
  for (const Vertex& v : device.draws[1].vertices) {
    cx += v.x / 4;
    cy += v.y / 4;
  }
  // The half-pixel shift of every quad turns with it.
  EXPECT_NEAR(cx, 100 + 0.5, 1e-3);
  EXPECT_NEAR(cy, 50 + 0.5, 1e-3);
  const auto corners = points(device.draws[1]);
  EXPECT_NEAR(corners[0].first - corners[2].first, 50, 1e-3);  // the top-left corner ends bottom-right
  EXPECT_NEAR(corners[0].second - corners[2].second, 25, 1e-3);

  // Halfway through the fade to black: a black frame, the old picture at alpha 0.
  device.draws.clear();
  DrawTransitionFrame(g(), 21, a, b, 0.5, 80);
  ASSERT_EQ(device.draws.size(), 1u);
  EXPECT_EQ(device.draws[0].texture, handleOf(a));
  EXPECT_EQ(device.draws[0].vertices[0].colour >> 24, 0u);
  EXPECT_EQ(device.clears.back().argb, 0xFF000000u);
}

TEST_F(Transitions, InterlacedStripsThenGrowth) {
  // Steps 4: frame 1 shows strips 0 and 1 of B from the left; frame 3 grows B halfway and adds the strips.
  DrawTransitionFrame(g(), 10, a, b, 0.25, 4);
  ASSERT_EQ(device.draws.size(), 3u);
  EXPECT_THAT(points(device.draws[1])[0], At(-0.5, -0.5));
  EXPECT_THAT(points(device.draws[2])[0], At(99.5, -0.5));
  EXPECT_THAT(points(device.draws[2])[1], At(149.5, -0.5));
  device.draws.clear();
  DrawTransitionFrame(g(), 10, a, b, 0.75, 4);
  EXPECT_THAT(points(device.draws[1])[1], At(99.5, -0.5));  // kind 1 at (3 - 2) / 2
  device.draws.clear();
  DrawTransitionFrame(g(), 13, a, b, 1, 4);
  ASSERT_EQ(device.draws.size(), 1u);
  EXPECT_EQ(device.draws[0].texture, handleOf(b));
}

TEST_F(Transitions, DefiningKinds) {
  rt.scripts.add("scr_wipe", "return 0;");
  TransitionState& t = g().transitions;
  EXPECT_FALSE(t.valid(0));
  EXPECT_TRUE(t.valid(21));
  EXPECT_EQ(real("transition_exists", {22}), 0);
  EXPECT_EQ(real("transition_define", {25, "scr_wipe"}), 1);
  EXPECT_EQ(real("transition_exists", {25}), 1);
  EXPECT_EQ(t.functions.size(), 1025u);
  EXPECT_EQ(t.functions[25], script::kScriptFunctionBase);
  EXPECT_EQ(real("transition_define", {0, "scr_wipe"}), 1);
  EXPECT_EQ(real("transition_define", {5, "no_such_thing"}), 0);
  EXPECT_FALSE(t.userDefined(5));
  EXPECT_EQ(real("transition_define", {5, "transition_exists"}), 1);  // a built-in function's name
  EXPECT_TRUE(t.userDefined(5));
  EXPECT_EQ(real("transition_define", {1000000, "scr_wipe"}), 1);
  EXPECT_EQ(t.functions.size(), 1025u);
}

}  // namespace
}  // namespace tessaly::graphics::testing
