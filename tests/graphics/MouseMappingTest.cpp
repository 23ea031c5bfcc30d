/*
 * Checks mapping between screen points, region pixels and room coordinates. screenToRegion and
 * regionToScreen are tested across the scale modes. regionToRoom and roomToRegion are tested
 * through one ViewPort, including rotation. A ViewPorts table then decides which entry maps a
 * point. port builds an active ViewPort from a view rectangle, a port rectangle and an angle.
 */
#include "graphics/MouseMapping.h"

#include <gtest/gtest.h>

using namespace tessaly::graphics;
using tessaly::platform::ScreenPoint;

namespace {

// Fields go in order: active flag, view x, y, w, h, then port x, y, w, h, then angle.
ViewPort port(double vx, double vy, double vw, double vh, double px, double py, double pw, double ph,
              double angle = 0) {
  return {true, vx, vy, vw, vh, px, py, pw, ph, angle};
}

}  // namespace

TEST(MouseMapping, ScreenToRegionFollowsThePlacementOfEachScale) {
  struct Case {
    RegionGeometry geometry;
    ScreenPoint screen;
    Point region;
  };
  // With scale -1, a 1000 x 480 client shows 640 x 480 at full height, leaving (1000 - 640) / 2 =
  // 180 bars. Screen x 180 then maps to 0 and 819 maps to 639. With scale 1, a 320 x 240 client is
  // centred on the 640 x 480 region, so (0, 0) maps to (160, 120).
  const Case cases[] = {
      {{{100, 50, 640, 480}, 640, 480, 1}, {110, 60}, {10, 10}},
      {{{0, 0, 640, 480}, 320, 240, 2}, {101, 51}, {50, 26}},         // 50.5 and 25.5 round to even
      {{{0, 0, 1280, 480}, 640, 480, 0}, {640, 240}, {320, 240}},     // stretched
      {{{0, 0, 1000, 480}, 640, 480, -1}, {180, 0}, {0, 0}},          // kept aspect: bars of 180
      {{{0, 0, 1000, 480}, 640, 480, -1}, {819, 479}, {639, 479}},
      {{{0, 0, 320, 240}, 640, 480, 1}, {0, 0}, {160, 120}},          // a small client shows the middle
      {{{0, 0, 320, 240}, 0, 480, -1}, {10, 10}, {0, 0}},             // nothing fits an empty region
  };
  for (const Case& c : cases) EXPECT_EQ(screenToRegion(c.geometry, c.screen), c.region) << c.geometry.scale;
}

TEST(MouseMapping, RegionToScreenComesBackToTheSameRegionPixel) {
  const RegionGeometry geometries[] = {
      {{100, 100, 1000, 500}, 640, 480, 0},
      {{100, 100, 1000, 480}, 640, 480, -1},
      {{0, 0, 640, 480}, 320, 240, 2},
  };
  // Each point mapped to screen and back must land on the same region pixel in every scale mode.
  for (const RegionGeometry& g : geometries)
    for (const Point p : {Point{0, 0}, Point{320, 240}, Point{319, 239}, Point{17, 203}})
      EXPECT_EQ(screenToRegion(g, regionToScreen(g, p)), p) << g.scale << " at " << p.x << "," << p.y;
}

TEST(MouseMapping, RegionToRoomScalesThePortOntoTheViewAndTurnsIt) {
  const ViewPort plain = port(100, 50, 320, 240, 0, 0, 640, 480);
  // The 640 x 480 port maps onto a 320 x 240 view, so (64, 48) halves to (32, 24) and then shifts
  // by the view origin to (132, 74).
  EXPECT_EQ(regionToRoom(&plain, {64, 48}), (Point{132, 74}));
  EXPECT_EQ(roomToRegion(&plain, {132, 74}), (Point{64, 48}));

  // A quarter turn about the view's centre; the way back turns the other way.
  const ViewPort turned = port(0, 0, 200, 100, 0, 0, 200, 100, 90);
  // The view's centre is (100, 50). The point (150, 50) lies 50 to the right of it, and a quarter
  // turn moves that offset to 50 below the centre.
  EXPECT_EQ(regionToRoom(&turned, {150, 50}), (Point{100, 100}));
  // roomToRegion returns an optional, and its floating result is compared within a tolerance.
  const auto back = roomToRegion(&turned, {100, 100});
  ASSERT_TRUE(back);
  EXPECT_NEAR(back->x, 150, 1e-9);
  EXPECT_NEAR(back->y, 50, 1e-9);
}

TEST(MouseMapping, EntriesThatCannotMapLeaveThePositionOrDoNothing) {
  // inactive is the same object as active, seen after its flag is cleared.
  ViewPort active = port(100, 100, 50, 50, 0, 0, 100, 100);
  active.active = false;
  const ViewPort& inactive = active;
  const ViewPort noPort = port(100, 100, 50, 50, 0, 0, 0, 100);
  const ViewPort noView = port(100, 100, 0, 50, 0, 0, 100, 100);
  // regionToRoom passes the point through for a null, inactive or zero-width-port entry.
  // roomToRegion gives nothing for a null, inactive or zero-width-view entry.
  for (const ViewPort* e : {static_cast<const ViewPort*>(nullptr), &inactive, &noPort})
    EXPECT_EQ(regionToRoom(e, {7, 9}), (Point{7, 9}));
  for (const ViewPort* e : {static_cast<const ViewPort*>(nullptr), &inactive, &noView})
    EXPECT_FALSE(roomToRegion(e, {7, 9}));
}

TEST(MouseMapping, TheHighestViewContainingThePointWinsElseTheLowestActive) {
  ViewPorts ports;
  EXPECT_EQ(regionToRoomThroughViews(ports, {20, 20}), (Point{20, 20}));
  EXPECT_EQ(roomToRegionThroughViews(ports, {20, 20}), (Point{20, 20}));

  ports.set(1, port(0, 0, 100, 100, 0, 0, 200, 200));
  ports.set(3, port(500, 500, 100, 100, 0, 0, 200, 200));  // the same port, another part of the room
  // (20, 20) lies in both ports, and the higher entry 3 wins: 20 / 2 + 500 = 510.
  EXPECT_EQ(regionToRoomThroughViews(ports, {20, 20}), (Point{510, 510}));
  // With no containing view, the lowest active entry 1 maps the point: 300 / 2 = 150.
  EXPECT_EQ(regionToRoomThroughViews(ports, {300, 300}), (Point{150, 150})) << "inside no view";
  // Room to region goes through the lowest active view: 10 * 2 = 20.
  EXPECT_EQ(roomToRegionThroughViews(ports, {10, 10}), (Point{20, 20})) << "setting goes through view 1";

  // Entry 0 is now the lowest active one, and its empty view cannot map back.
  ports.set(0, port(0, 0, 0, 0, 0, 0, 10, 10));
  EXPECT_FALSE(roomToRegionThroughViews(ports, {10, 10})) << "the lowest entry has no view to map from";
}
