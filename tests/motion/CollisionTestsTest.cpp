/*
 * Checks the point, line, rectangle, ellipse and instance-against-instance collision tests on
 * instances placed in a small room, and the script queries built on them. The fixture builds
 * sprites and objects through MotionHarness, places instances with fixed ids and calls play() so
 * every instance has a box. Each test then reads an instance's Shape through shapeOf and passes it
 * to the tests together with the loaded sprite table. A randomized test compares the precise
 * answers with a walk over every pixel, and the last test runs each query as script code and
 * compares what it traced.
 */
#include <gtest/gtest.h>

#include <random>

#include "MotionHarness.h"
#include "motion/CollisionTests.h"
#include "motion/MaskPlacement.h"

namespace tessaly::motion::testing {
namespace {

// A 4 x 4 image with only its diagonal solid.
Image diagonal() {
  // Solid pixels lie at (0,0), (1,1), (2,2) and (3,3). Placed at (10, 20) they cover room pixels
  // (10,20) to (13,23), while the box covers all 16 pixels between them.
  return picture({{kRed, kClear, kClear, kClear},
                  {kClear, kRed, kClear, kClear},
                  {kClear, kClear, kRed, kClear},
                  {kClear, kClear, kClear, kRed}});
}

class CollisionTestsTest : public ::testing::Test {
 protected:
  // 100001 shows the diagonal with its box at columns 10..13 and rows 20..23. 100002 and 100003
  // share the 4 x 4 block. 100004 and 100005 have sprite -1, which gives them the far-off box
  // tested below.
  CollisionTestsTest() {
    diag = h.sprite("diag", diagonal());
    block = h.sprite("block", filled(4, 4, kRed));
    const auto d = h.object("d", diag), b = h.object("b", block), none = h.object("none", -1);
    h.room("r", {{10, 20, d, 100001, ""},
                 {13, 0, b, 100002, ""},
                 {16, 0, b, 100003, ""},
                 {0, 0, none, 100004, ""},
                 {0, 0, none, 100005, ""}});
    // play() loads the sprites before the room, so every box exists when a test starts.
    h.play();
  }
  const SpriteTable& table() { return sprites(h.rt); }
  // shapeOf is called anew on each call, so later calls see earlier moveTo and setMask calls.
  Shape shape(std::int32_t id) { return shapeOf(h.instance(id)); }
  void moveTo(std::int32_t id, double x, double y) { h.instance(id).setPosition(world::world(h.rt), x, y); }

  MotionHarness h;
  std::int32_t diag = 0, block = 0;
};

TEST_F(CollisionTestsTest, PointsMeetTheBoxOrTheMask) {
  const struct {
    double x, y;
    bool precise, hits;
  } cases[] = {
      {10, 20, true, true},    {11, 20, true, false},
      {11, 20, false, true},   {13.4, 23.4, true, true},  // rounds onto the last pixel of the diagonal
      {13.9, 20, false, true},                            // inside the box, which ends before 14
      {13.9, 23, true, false},                            // ... but rounds onto column 14, off the mask
      {14, 20, false, false},  {9.99, 20, false, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pointHits(table(), shape(100001), c.x, c.y, c.precise), c.hits)
        << c.x << "," << c.y << " " << c.precise;
}

// A box's right edge is an inclusive pixel column, so the block boxes 13..16 and 16..19 share
// column 16 and meet. Moved to x 17, the second block spans 17..20 and the two no longer meet.
TEST_F(CollisionTestsTest, BoxesSharingOnlyABorderColumnMeet) {
  EXPECT_TRUE(shapesMeet(table(), shape(100002), shape(100003)));  // columns 13..16 and 16..19
  moveTo(100003, 17, 0);
  EXPECT_FALSE(shapesMeet(table(), shape(100002), shape(100003)));
  EXPECT_FALSE(shapesMeet(table(), shape(100002), shape(100002))) << "an instance never meets itself";
}

// An instance without a sprite or mask gets -100000 on all four sides of its box. The box test
// still accepts the point on that box, while the precise test finds no mask pixel there.
TEST_F(CollisionTestsTest, WithoutACollisionSpriteNothingMeetsPrecisely) {
  const Shape a = shape(100004), b = shape(100005);
  EXPECT_EQ(a.box, (Box{-100000, -100000, -100000, -100000}));
  EXPECT_FALSE(shapesMeet(table(), a, b));
  EXPECT_TRUE(pointHits(table(), a, -100000, -100000, false));
  EXPECT_FALSE(pointHits(table(), a, -100000, -100000, true));

  // A mask naming a deleted sprite does not fall back to the instance's own sprite.
  moveTo(100003, 13, 0);
  // The sprite is added after play(), so the table is loaded again to hold it and then the sprite
  // is removed. This leaves the mask index naming a slot with no sprite.
  const std::int32_t gone = h.sprite("gone", filled(2, 2, kRed));
  sprites(h.rt).load(h.game.sprites);
  sprites(h.rt).remove(gone);
  h.instance(100003).setMask(world::world(h.rt), gone);
  // The box takes the no-sprite value, so the blocks that overlapped at column 16 no longer meet.
  EXPECT_EQ(shape(100003).box.left, -100000);
  EXPECT_FALSE(shapesMeet(table(), shape(100002), shape(100003)));
}

// Each line is tried in both directions, so a sampler that only gave the right answer when
// stepping one way would fail the reversed call.
TEST_F(CollisionTestsTest, LinesFindTheSameInstanceFromEitherEnd) {
  const struct {
    double x1, y1, x2, y2;
    bool precise, hits;
  } cases[] = {
      {0, 21, 30, 21, true, true},                                  // horizontal through pixel (11, 21)
      {12, 21, 30, 21, true, false},                                // starts right of it
      {12, 21, 30, 21, false, true}, {10, 20, 11, 23, true, true},  // steep, sampled by rows
      {13, 20, 10, 23, true, false},  // the other diagonal crosses between the pixels
      {13, 20, 10, 23, false, true}, {11, 0, 11, 100, true, true},  // vertical
      {0, 0, 5, 100, false, false},                                 // left of the box
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lineHits(table(), shape(100001), c.x1, c.y1, c.x2, c.y2, c.precise), c.hits)
        << c.x1 << "," << c.y1;
    EXPECT_EQ(lineHits(table(), shape(100001), c.x2, c.y2, c.x1, c.y1, c.precise), c.hits)
        << c.x2 << "," << c.y2;
  }
}

// The diagonal's pixels are (10,20), (11,21), (12,22) and (13,23).
TEST_F(CollisionTestsTest, EllipsesNeedTheShapeToReachTheBox) {
  // A circle of radius 0 is the rectangle test on one point.
  EXPECT_TRUE(ellipseHits(table(), shape(100001), 11, 21, 11, 21, true));
  EXPECT_FALSE(ellipseHits(table(), shape(100001), 12, 21, 12, 21, true));
  // The bounding rectangle reaches the box's corner, the ellipse inside it does not.
  EXPECT_FALSE(ellipseHits(table(), shape(100001), 0, 0, 10, 20, false));
  // Doubling the rectangle moves the centre to (10,20), the diagonal's first pixel.
  EXPECT_TRUE(ellipseHits(table(), shape(100001), 0, 0, 20, 40, false));
  // Centred on the diagonal's first pixel; and one whose centre column lies in the box while the
  // ellipse passes beside the diagonal.
  EXPECT_TRUE(ellipseHits(table(), shape(100001), 8, 18, 12, 22, true));
  // This ellipse spans columns 11..15 and rows 16..22 around (13,19), so it reaches the box. Every
  // diagonal pixel lies outside it: for example, (12,22) gives u = -0.5, v = 1, and u² + v² =
  // 1.25.
  EXPECT_TRUE(ellipseHits(table(), shape(100001), 11, 16, 15, 22, false));
  EXPECT_FALSE(ellipseHits(table(), shape(100001), 11, 16, 15, 22, true));
}

// The precise tests visit each mask pixel of a scaled instance once instead of every room pixel;
// they must answer as the pixel-by-pixel definition does, for any scale, mirror and position.
TEST(CollisionTestsScaled, AnswerAsEveryPixelWouldBeTested) {
  MotionHarness h;
  // One 5 x 4 sprite with origin (2, 1) is shared by both instances, so mirroring and scaling turn
  // about a point inside the image.
  const auto s = h.sprite("spr",
                          picture({{kRed, kClear, kClear, kRed, kClear},
                                   {kClear, kClear, kRed, kClear, kClear},
                                   {kRed, kRed, kClear, kClear, kRed},
                                   {kClear, kClear, kClear, kRed, kClear}}),
                          2, 1);
  const auto o = h.object("o", s);
  h.room("r", {{0, 0, o, 100001, ""}, {0, 0, o, 100002, ""}});
  h.play();
  const SpriteTable& table = sprites(h.rt);
  const world::World& w = world::world(h.rt);
  script::CInstance& a = h.instance(100001);
  script::CInstance& b = h.instance(100002);

  // The reference test rounds the rectangle's corners to whole pixels, clips them to the box and
  // calls test on each pixel inside, stopping at the first true. A clip that comes out empty runs
  // no loop and returns false.
  const auto everyPixel = [](const Box& box, double x1, double y1, double x2, double y2, auto&& test) {
    const double l = std::max<double>(box.left, std::nearbyint(std::min(x1, x2)));
    const double r = std::min<double>(box.right, std::nearbyint(std::max(x1, x2)));
    const double t = std::max<double>(box.top, std::nearbyint(std::min(y1, y2)));
    const double bt = std::min<double>(box.bottom, std::nearbyint(std::max(y1, y2)));
    for (double x = l; x <= r; ++x)
      for (double y = t; y <= bt; ++y)
        if (test(x, y)) return true;
    return false;
  };
  // A fixed seed makes all 400 rounds the same on every run, so a failing round number can be
  // reproduced.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(-30, 30);
  // Negative scales mirror the instance and magnitudes below 1 shrink it, so the rounds mix
  // mirroring and scaling on both axes.
  const double scales[] = {-3.5, -1, -0.4, 0.5, 1, 1.5, 2, 3, 6.25};
  for (int round = 0; round < 400; ++round) {
    a.setXscale(w, scales[random() % 9]);
    a.setYscale(w, scales[random() % 9]);
    b.setXscale(w, scales[random() % 9]);
    b.setYscale(w, scales[random() % 9]);
    a.setPosition(w, place(random), place(random));
    b.setPosition(w, place(random), place(random));
    const Shape sa = shapeOf(a), sb = shapeOf(b);
    const MaskPlacement ma(table, sa), mb(table, sb);
    // This is the intersection of both boxes. When the boxes do not overlap, left passes right or
    // top passes bottom, the walk visits nothing and meet is false.
    const Box both{std::max(sa.box.left, sb.box.left), std::max(sa.box.top, sb.box.top),
                   std::min(sa.box.right, sb.box.right), std::min(sa.box.bottom, sb.box.bottom)};
    const bool meet = everyPixel(both, both.left, both.top, both.right, both.bottom,
                                 [&](double x, double y) { return ma.at(x, y) && mb.at(x, y); });
    ASSERT_EQ(shapesMeet(table, sa, sb), meet) << "round " << round;

    const double x1 = place(random), y1 = place(random), x2 = place(random), y2 = place(random);
    // The rectangle must first touch the box, whose right and bottom edges are inclusive pixels,
    // so the box covers up to right + 1. Only then are the mask pixels inside the rectangle
    // searched.
    const bool inRectangle =
        !(std::min(x1, x2) >= sa.box.right + 1 || sa.box.left > std::max(x1, x2) ||
          std::min(y1, y2) >= sa.box.bottom + 1 || sa.box.top > std::max(y1, y2)) &&
        everyPixel(sa.box, x1, y1, x2, y2, [&](double x, double y) { return ma.at(x, y); });
    ASSERT_EQ(rectangleHits(table, sa, x1, y1, x2, y2, true), inRectangle) << "round " << round;

    // The reference ellipse is fitted to the rounded rectangle, so its centre and radii come from
    // these rounded bounds.
    const double el = std::nearbyint(std::min(x1, x2)), er = std::nearbyint(std::max(x1, x2));
    const double et = std::nearbyint(std::min(y1, y2)), eb = std::nearbyint(std::max(y1, y2));
    // This skips rectangles that round to zero width or height, which would give a zero radius. It
    // also skips ellipses that miss even without the mask, leaving only the cases that the mask
    // decides.
    if (el == er || et == eb || !ellipseHits(table, sa, x1, y1, x2, y2, false)) continue;
    const bool inEllipse = everyPixel(sa.box, x1, y1, x2, y2, [&](double x, double y) {
      // u and v place the pixel relative to the centre, measured in radii. For bounds 0 to 4 the
      // centre is 2 and the radius 2, so pixel 4 gives u = 1, on the edge.
      const double u = (x - (el + er) / 2) / ((er - el) / 2), v = (y - (et + eb) / 2) / ((eb - et) / 2);
      return u * u + v * v <= 1 && ma.at(x, y);
    });
    ASSERT_EQ(ellipseHits(table, sa, x1, y1, x2, y2, true), inEllipse) << "round " << round;
  }
}

}  // namespace
}  // namespace tessaly::motion::testing

namespace tessaly::motion::testing {
namespace {

// Parent P with child C, and O: each query walks its set (all, an object with its descendants,
// an id) in order, and -1 and -2 mean the calling and the other instance only where they should.
TEST(CollisionQueriesTest, QueriesWalkTheirSetsInOrder) {
  MotionHarness h;
  const auto block = h.sprite("block", filled(4, 4, kRed));
  // C's parent is P, so queries on P also find C instances, while O stands apart. 100004 sits
  // 200000 pixels away for the nearest and furthest cases.
  const auto p = h.object("P", block), c = h.object("C", block, false, p), o = h.object("O", block);
  // All four instances use the 4 x 4 block, so in x 100001 covers 0..3, 100002 covers 10..13 and
  // 100003 covers 20..23, all on rows 0..3.
  h.room("r",
         {{0, 0, p, 100001, ""}, {10, 0, c, 100002, ""}, {20, 0, o, 100003, ""}, {200000, 0, c, 100004, ""}});
  h.play();
  // -4 is the answer for no instance. Distances run from box edge to point or to box edge:
  // 100001's right edge 3 is 7 from x 10 and 17 from O at 20, and (-3,-4) is 5 from its corner by
  // the 3-4-5 triangle. With notme false the rectangle finds 100001 first, and with notme true it
  // finds the next instance in order, 100002. Moved to x 8, the caller overlaps C, so the place is
  // free of solids but not empty.
  const std::pair<const char*, const char*> cases[] = {
      {"place_meeting(8, 0, C)", "1"},
      {"place_meeting(0, 0, -1)", "0"},  // the calling instance never meets itself
      {"instance_place(8, 0, -1)", "-4"},
      {"instance_place(8, 0, P)", "100002"},
      {"instance_place(8, 0, 100002)", "100002"},
      {"place_free(8, 0) + 2 * place_empty(8, 0)", "1"},
      {"collision_point(11, 1, P, true, false)", "100002"},
      {"collision_point(1, 1, P, true, true)", "-4"},
      {"collision_point(1, 1, all, false, false)", "100001"},
      {"collision_point(1, 1, -1, false, false)", "-4"},  // no id translation here
      {"collision_rectangle(0, 0, 25, 3, all, false, false)", "100001"},
      {"collision_rectangle(0, 0, 25, 3, all, false, true)", "100002"},
      {"collision_rectangle(0, 0, 25, 3, O, true, false)", "100003"},
      {"collision_circle(21, 1, 0, O, true, false)", "100003"},
      {"collision_ellipse(15, -5, 30, 8, all, true, false)", "100003"},
      {"collision_line(30, 1, -5, 1, C, true, false)", "100002"},
      {"instance_position(21, 1, all)", "100003"},
      {"position_meeting(1, 1, -1)", "1"},
      {"position_empty(50, 50)", "1"},
      {"instance_nearest(0, 0, C)", "100002"},
      {"instance_nearest(-300000, 0, C)", "-4"},  // farther than 100000 pixels
      {"instance_furthest(0, 0, C)", "100004"},
      {"instance_nearest(0, 0, 100002)", "-4"},
      {"distance_to_point(10, 0)", "7"},
      {"distance_to_point(-3, -4)", "5"},
      {"distance_to_object(O)", "17"},
      {"distance_to_object(C)", "7"},
      {"distance_to_object(-2)", "1000000"},
  };
  for (const auto& [query, answer] : cases) {
    h.traced.clear();
    // with (100001) makes 100001 the calling instance, so -1 and notme refer to it.
    h.run(std::string("with (100001) trace(") + query + ");");
    EXPECT_EQ(h.joined(), answer) << query;
  }
  h.traced.clear();
  // position_destroy removes O at (21,1), and position_change turns the C at (11,1) into O. That
  // leaves the far C, so both counts are 1. 99 names no object, which is reported as a window
  // message.
  h.run(
      "position_destroy(21, 1); trace(instance_number(O)); trace(collision_point(21, 1, all, false, false));"
      "position_change(11, 1, O, false); trace(instance_number(O)); trace(instance_number(C));"
      "position_change(11, 1, 99, false);");
  EXPECT_EQ(h.joined(), "0 -4 1 1");
  ASSERT_EQ(h.window.messages.size(), 1u);
  EXPECT_NE(h.window.messages[0].find("Asking to change into non-existing object: 99"), std::string::npos);
}

}  // namespace
}  // namespace tessaly::motion::testing
