/*
 * Checks shape drawing by calling script functions by name through DrawFixture and inspecting what
 * the recording device captured: primitive kind, vertex positions, colours, depth and texture.
 * Most tests compare the latest draw, and a few walk the whole list of draws in order. Fills come
 * out as triangle fans and outlines as line strips. The expected points pin the geometry exactly,
 * including the 0.01 that whole-numbered right and bottom edges gain.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DrawFixture.h"

namespace tessaly::graphics::testing {
namespace {

using ::testing::ElementsAre;
using Shapes = DrawFixture;

// Both corner orders must yield the same quad, so corners are ordered before drawing. Only whole
// coordinates gain 0.01 on the right and bottom: in the 10.5..20.5 case the right edge stays at
// 20.5 while the bottom becomes 20.01.
TEST_F(Shapes, RectanglesReachOneHundredthPastWholeRightAndBottomEdges) {
  call("draw_rectangle", {10, 10, 20, 20, 0});
  call("draw_rectangle", {20, 20, 10, 10, 0});
  for (const auto& draw : device.draws) {
    EXPECT_EQ(draw.kind, Primitive::TriangleFan);
    EXPECT_THAT(points(draw), ElementsAre(At(10, 10), At(20.01, 10), At(20.01, 20.01), At(10, 20.01)));
  }
  call("draw_rectangle", {10.5, 10, 20.5, 20, 0});
  EXPECT_THAT(points(lastDraw()), ElementsAre(At(10.5, 10), At(20.5, 10), At(20.5, 20.01), At(10.5, 20.01)));
  // A last argument of 1 asks for the outline, which returns to its first corner and so has five
  // points.
  call("draw_rectangle", {10, 10, 20, 20, 1});
  EXPECT_EQ(lastDraw().kind, Primitive::LineStrip);
  EXPECT_THAT(points(lastDraw()),
              ElementsAre(At(10, 10), At(20.01, 10), At(20.01, 20.01), At(10, 20.01), At(10, 10)));
}

TEST_F(Shapes, ColourVariantsTakeGameColoursWithTheCurrentAlpha) {
  call("draw_set_alpha", {0.5});
  // Vertex colours follow the corners top-left, top-right, bottom-right, bottom-left, and alpha
  // 0.5 shows up as 0x80 in each one. The expectations show a game colour of 255 landing in the
  // byte that vertex colour 0x00FF0000 uses.
  call("draw_rectangle_color", {20, 20, 10, 10, 255, 65280, 16711680, 0, 0});
  std::vector<std::uint32_t> colours;
  for (const Vertex& v : lastDraw().vertices) colours.push_back(v.colour);
  // col1 is the top-left corner even when the points come bottom-right first.
  EXPECT_THAT(colours, ElementsAre(0x80FF0000u, 0x8000FF00u, 0x800000FFu, 0x80000000u));
  // A width-4 line becomes a quad offset by half the width, 2, on each side of the segment. The
  // start vertices take the first colour and the end vertices take the second.
  call("draw_line_width_color", {0, 0, 10, 0, 4, 255, 16711680});
  EXPECT_THAT(points(lastDraw()), ElementsAre(At(0, 2), At(10, 2), At(10, -2), At(0, -2)));
  EXPECT_EQ(lastDraw().vertices[0].colour, 0x80FF0000u);
  EXPECT_EQ(lastDraw().vertices[1].colour, 0x800000FFu);
}

// A zero-length line with a width, or a zero-length arrow, records nothing, while plain draw_line
// still emits its two vertices.
TEST_F(Shapes, DegenerateLines) {
  call("draw_line_width", {5, 5, 5, 5, 3});
  call("draw_arrow", {5, 5, 5, 5, 10});
  EXPECT_TRUE(device.draws.empty());
  call("draw_line", {5, 5, 5, 5});
  EXPECT_EQ(lastDraw().kind, Primitive::LineList);
  EXPECT_EQ(lastDraw().vertices.size(), 2u);
}

TEST_F(Shapes, CirclesHaveAsManyEdgesAsThePrecision) {
  call("draw_set_circle_precision", {30});
  call("draw_circle", {50, 40, 10, 0});
  ASSERT_EQ(lastDraw().kind, Primitive::TriangleFan);
  ASSERT_EQ(lastDraw().vertices.size(), 30u);  // centre and 29 rim points: 28 triangles
  EXPECT_THAT(points(lastDraw())[0], At(50, 40));
  EXPECT_THAT(points(lastDraw())[1], At(60, 40));
  // The rim advances from angle 0 at index 1, so index 8, seven steps on, is a quarter turn.
  EXPECT_THAT(points(lastDraw())[8], At(50, 50));  // a quarter round: y grows downwards
  // In the coloured variant the centre takes the first colour and the rim the second.
  call("draw_circle_color", {50, 40, 10, 255, 65280, 1});
  ASSERT_EQ(lastDraw().kind, Primitive::LineStrip);
  ASSERT_EQ(lastDraw().vertices.size(), 29u);  // 28 lines back to the start
  EXPECT_THAT(points(lastDraw()).back(), At(60, 40));
  EXPECT_EQ(lastDraw().vertices[0].colour, 0xFF00FF00u);  // outlines are all rim colour
  // The ellipse spans its box, so with centre (20, 10) the first rim point is at the right edge,
  // (40, 10).
  call("draw_ellipse_color", {0, 0, 40, 20, 255, 65280, 0});
  EXPECT_THAT(points(lastDraw())[1], At(40, 10));
  EXPECT_EQ(lastDraw().vertices[0].colour, 0xFFFF0000u);
  EXPECT_EQ(lastDraw().vertices[1].colour, 0xFF00FF00u);
}

TEST_F(Shapes, RoundRectanglesRunFourArcsAndClose) {
  call("draw_roundrect", {0, 0, 100, 50, 0});
  const std::vector<Point> p = points(lastDraw());
  // Seven points per arc means a circle precision of 24 here.
  ASSERT_EQ(p.size(), 1u + 4 * 7 + 1);  // centre, four arcs of precision / 4 + 1 points, the first again
  // The centre is the midpoint of the extended box, (0 + 100.01) / 2 = 50.005.
  EXPECT_THAT(p[0], At(50.005, 25.005));
  EXPECT_THAT(p[1], At(100.01, 45.01));  // bottom-right arc starts at the right edge
  EXPECT_THAT(p[7], At(95.01, 50.01));   // and ends on the bottom edge
  EXPECT_THAT(p[8], At(5, 50.01));       // bottom-left
  EXPECT_THAT(p[22], At(95.01, 0));      // top-right
  EXPECT_THAT(p.back(), At(100.01, 45.01));
  call("draw_roundrect", {0, 0, 4, 4, 1});
  EXPECT_EQ(lastDraw().kind, Primitive::LineStrip);
  // The corner radius here is 4.01 - 2.005 = 2.005, half the extended side.
  EXPECT_THAT(points(lastDraw())[0], At(4.01, 2.005));  // small rectangles get a smaller corner
}

TEST_F(Shapes, ArrowsEndInAHead) {
  call("draw_arrow", {0, 0, 100, 0, 12});
  ASSERT_EQ(device.draws.size(), 2u);
  EXPECT_THAT(points(device.draws[0]), ElementsAre(At(0, 0), At(100, 0)));
  // The head is a separate triangle with its tip at the end point, its base 12 back and a
  // half-width of 4.
  EXPECT_THAT(points(device.draws[1]), ElementsAre(At(100, 0), At(88, 4), At(88, -4)));
  call("draw_arrow", {0, 0, 6, 0, 12});  // the head is never longer than the line
  // Shrinking the head to the 6-long line also shrinks its half-width to 2.
  EXPECT_THAT(points(lastDraw()), ElementsAre(At(6, 0), At(0, 2), At(0, -2)));
}

TEST_F(Shapes, ButtonsLightTheEdgeThatFacesUp) {
  call("draw_set_color", {255});
  call("draw_button", {0, 0, 20, 10, 1});
  ASSERT_EQ(device.draws.size(), 3u);
  // When raised, the light triangle covers the upper-left and the grey one follows. The face is
  // inset by 2 and drawn in the current colour.
  EXPECT_THAT(points(device.draws[0]), ElementsAre(At(0, 0), At(20, 0), At(0, 10)));
  EXPECT_EQ(device.draws[0].vertices[0].colour, 0xFFFFFFFFu);
  EXPECT_EQ(device.draws[1].vertices[0].colour, 0xFF808080u);
  EXPECT_THAT(points(device.draws[2]), ElementsAre(At(2, 2), At(18.01, 2), At(18.01, 8.01), At(2, 8.01)));
  EXPECT_EQ(device.draws[2].vertices[0].colour, 0xFFFF0000u);
  call("draw_button", {0, 0, 20, 10, 0});
  // Pressed, the first triangle turns grey instead of white.
  EXPECT_EQ(device.draws[3].vertices[0].colour, 0xFF808080u);
}

TEST_F(Shapes, HealthbarsGrowFromTheirSideInABlendedColour) {
  // amount 75 is halfway between the middle colour and the maximum colour
  call("draw_healthbar", {0, 0, 100, 10, 75, 0, 255, 16711680, 0, 0, 0});
  ASSERT_EQ(device.draws.size(), 1u);
  EXPECT_THAT(points(lastDraw()), ElementsAre(At(0, 0), At(75.01, 0), At(75.01, 10.01), At(0, 10.01)));
  EXPECT_EQ(lastDraw().vertices[0].colour, 0xFF4000C0u);

  struct Case {
    int direction;
    Point topLeft, bottomRight;
  };
  // Directions 0 to 3 grow from the left, right, top and bottom, and 7 falls back to the left. An
  // amount of 25 on a height of 10 gives 2.5, so the top-grown bar stops at 2.5 and the
  // bottom-grown one starts at 7.5. Those fractional edges gain no 0.01.
  for (const Case& c : {Case{1, {75, 0}, {100.01, 10.01}}, Case{2, {0, 0}, {100.01, 2.5}},
                        Case{3, {0, 7.5}, {100.01, 10.01}}, Case{7, {0, 0}, {25.01, 10.01}}}) {
    call("draw_healthbar", {0, 0, 100, 10, 25, 0, 255, 255, c.direction, 0, 0});
    EXPECT_THAT(points(lastDraw())[0], At(c.topLeft.first, c.topLeft.second)) << c.direction;
    EXPECT_THAT(points(lastDraw())[2], At(c.bottomRight.first, c.bottomRight.second)) << c.direction;
  }

  // Clearing lets the indices below count from the healthbar's first draw.
  device.draws.clear();
  // Both flags are set, so the back and the bar each get a black outline. An amount of 150 fills
  // the full width.
  call("draw_healthbar", {0, 0, 100, 10, 150, 65280, 255, 255, 0, 1, 1});
  ASSERT_EQ(device.draws.size(), 4u);  // back, its border, the bar (clamped to 100), its border
  EXPECT_EQ(device.draws[0].vertices[0].colour, 0xFF00FF00u);
  EXPECT_EQ(device.draws[1].kind, Primitive::LineStrip);
  EXPECT_EQ(device.draws[1].vertices[0].colour, 0xFF000000u);
  EXPECT_THAT(points(device.draws[2])[1], At(100.01, 0));
}

TEST_F(Shapes, EveryVertexLiesAtTheDrawingDepth) {
  g().drawState.depth = 7;
  call("draw_point", {1, 2});
  call("draw_triangle", {0, 0, 1, 0, 0, 1, 1});
  call("draw_ellipse", {0, 0, 10, 10, 0});
  for (const auto& draw : device.draws)
    for (const Vertex& v : draw.vertices) EXPECT_EQ(v.z, 7);
  // The triangle's last argument is 1, so it is drawn as a closed outline.
  EXPECT_EQ(device.draws[1].vertices.size(), 4u);  // the outline closes the triangle
  // Untextured shapes use texture 0.
  for (const auto& draw : device.draws) EXPECT_EQ(draw.texture, 0u);
}

}  // namespace
}  // namespace tessaly::graphics::testing
