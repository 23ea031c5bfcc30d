/*
 * Checks how CPath turns control points into computed points and a length, and how at()
 * interpolates position and speed along the distance. It also checks how an instance follows a
 * path under each end action and with scale and orientation, the script functions that edit and
 * query paths, and what draw_path sends to a recording device. record() builds a PathRecord from a
 * kind, a closed flag, a precision and points of x, y and speed. FollowingTest registers one path
 * before play() so that path is loaded with the game, then steps the world and reads the
 * follower's x.
 */
#include <gtest/gtest.h>

#include "MotionHarness.h"
#include "graphics/Graphics.h"
#include "graphics/RecordingDevice.h"
#include "motion/CPath.h"

namespace tessaly::motion::testing {
namespace {

format::PathRecord record(std::int32_t kind, bool closed, std::int32_t precision,
                          std::vector<PathPoint> points) {
  return {kind, closed, precision, std::move(points)};
}

TEST(PathTest, ComputedPointsAndLength) {
  // A closed straight path repeats its first point at the end, giving (0,0), (10,0), (0,0) and
  // length 20. A smooth open path with precision 0 keeps only its end points, (0,0) to (10,10),
  // giving length √200; closed, it computes no points.
  const struct {
    const char* what;
    format::PathRecord path;
    std::size_t points;
    double length;
  } cases[] = {
      {"straight, closed, two points", record(0, true, 4, {{0, 0, 100}, {10, 0, 100}}), 3, 20},
      {"straight, open", record(0, false, 4, {{0, 0, 100}, {10, 0, 100}}), 2, 10},
      {"smooth, open, precision 0", record(1, false, 0, {{0, 0, 100}, {10, 0, 100}, {10, 10, 100}}), 2,
       std::sqrt(200.0)},
      {"smooth, closed, precision 0", record(1, true, 0, {{0, 0, 100}, {10, 0, 100}, {10, 10, 100}}), 0, 0},
      // One piece from (4, 0) over (8, 0) to (8, 4): its middle (7, 1), not subdivided further
      // because its halves are no longer than 4.
      {"smooth, open, precision 1", record(1, false, 1, {{0, 0, 100}, {8, 0, 100}, {8, 8, 100}}), 3,
       2 * std::sqrt(50.0)},
      {"smooth, open, one point", record(1, false, 4, {{5, 5, 100}}), 2, 0},
      {"no points", record(1, true, 4, {}), 0, 0},
      {"a kind the editor never wrote is straight", record(7, false, 4, {{0, 0, 100}, {3, 4, 100}}), 2, 5},
  };
  for (const auto& c : cases) {
    const CPath path(c.path);
    EXPECT_EQ(path.computed().size(), c.points) << c.what;
    EXPECT_DOUBLE_EQ(path.length(), c.length) << c.what;
  }
  // Precision 1 gives the points (0,0), (7,1) and (8,8). The middle point is the curve half way
  // between (4,0) and (8,4): 0.25·4 + 0.5·8 + 0.25·8 = 7 and 0.25·4 = 1. Each leg is √50 long.
  const CPath smooth(record(1, false, 1, {{0, 0, 100}, {8, 0, 100}, {8, 8, 100}}));
  EXPECT_EQ(smooth.computed()[1].x, 7);
  EXPECT_EQ(smooth.computed()[1].y, 1);
}

TEST(PathTest, PositionsInterpolateAlongTheDistance) {
  // The length is 20, so t 0.25 is 5 along the first leg with speed half way from 100 to 50, and t
  // 0.75 is 5 down the second leg. t outside 0..1 is clamped to the ends.
  const CPath path(record(0, false, 4, {{0, 0, 100}, {10, 0, 50}, {10, 10, 100}}));
  const struct {
    double t, x, y, speed;
  } cases[] = {
      {0, 0, 0, 100},   {0.25, 5, 0, 75}, {0.5, 10, 0, 50}, {0.75, 10, 5, 75},
      {1, 10, 10, 100}, {2, 10, 10, 100}, {-1, 0, 0, 100},
  };
  for (const auto& c : cases) {
    const ComputedPoint p = path.at(c.t);
    EXPECT_EQ(p.x, c.x) << c.t;
    EXPECT_EQ(p.y, c.y) << c.t;
    EXPECT_EQ(p.speed, c.speed) << c.t;
  }
  // A default CPath has no points and answers (0,0) at speed 100.
  const ComputedPoint none = CPath().at(0.5);
  EXPECT_EQ(none.x, 0);
  EXPECT_EQ(none.speed, 100);
}

// A path from (0, 0) to (100, 0) followed by an instance that starts at (50, 50).
struct FollowingTest : ::testing::Test {
  MotionHarness h;
  // This field initializer runs before SetUp calls play(), so the path is loaded with the game and
  // gets index 0.
  std::int32_t line = h.path("line", record(0, false, 4, {{0, 0, 100}, {100, 0, 100}}));
  void SetUp() override {
    const auto walker = h.object("walker", -1);
    // The end-of-path event traces the rounded x, which shows where each end action left the
    // instance.
    h.on(walker, world::ev_other, world::ev_end_of_path, "trace('end at ' + string(round(x)));");
    h.room("r", {{50, 50, walker, 100001, ""}});
    h.play();
  }
  std::string as(const std::string& code) {
    h.traced.clear();
    h.run("with (100001) {" + code + "}");
    return h.joined();
  }
  // The instance's x after each of `steps` steps.
  std::string walk(int steps) {
    std::string xs;
    for (int i = 0; i < steps; ++i) {
      h.step();
      xs += (xs.empty() ? "" : " ") + std::to_string(static_cast<int>(std::lround(h.instance(100001).x)));
    }
    return xs;
  }
};

TEST_F(FollowingTest, EndActionsStopRestartContinueAndReverse) {
  const struct {
    double speed;
    int endAction;
    const char* xs;
    const char* ends;
  } cases[] = {
      {30, 0, "80 110 140 150 150", "end at 150"},
      {30, 1, "80 110 140 70 100", "end at 70"},
      {40, 2, "90 130 170 210 250", "end at 170 end at 250"},
      {30, 3, "80 110 140 130 100", "end at 130"},
      // Backwards from the end; reaching the start stops at the end as well.
      {-30, 0, "120 90 60 150 150", "end at 150"},
  };
  // With absolute false, the path's start is placed at the instance's x 50, so the path runs from
  // 50 to 150. At speed 30 the instance reaches 80, 110, 140 and then the end. Restarting carries
  // the 20 left over to 70. Continuing at speed 40 moves the path to start at the end, 150 + 20 =
  // 170. Reversing comes back 20 to 130. With negative speed the instance starts at position 1, x
  // 150, so its first step gives 120.
  for (const auto& c : cases) {
    // x and y are reset for each case because the previous case left the instance elsewhere.
    as("x = 50; y = 50; path_start(line, " + std::to_string(c.speed) + ", " + std::to_string(c.endAction) +
       ", false);");
    h.traced.clear();
    EXPECT_EQ(walk(5), c.xs) << c.endAction;
    EXPECT_EQ(h.joined(), c.ends) << c.endAction;
  }
}

TEST_F(FollowingTest, StartingAndSteering) {
  EXPECT_EQ(as("path_start(line, 10, 0, true); trace(x); trace(y); trace(path_index);"), "0 0 0");
  // With negative speed the absolute start is the last point: x 100 and path_position 1.
  EXPECT_EQ(as("path_start(line, -10, 0, true); trace(x); trace(path_position);"), "100 1");
  // 99 names no path and path_index becomes -1, while -5 is stored as passed.
  EXPECT_EQ(as("path_start(99, 10, 0, true); trace(path_index); path_start(-5, 1, 0, 0); trace(path_index);"),
            "-1 -5");
  // Scaled by 2 and turned by 90 degrees the path goes up at twice the length, so a speed of 10
  // takes half the fraction of the path.
  as("x = 0; y = 0; path_start(line, 10, 0, false); path_scale = 2; path_orientation = 90;");
  // Scale 2 makes the path 200 long, so speed 10 advances 10 / 200 = 0.05. Orientation 90 turns
  // the path's x axis upward, which gives y -10.
  h.step();
  EXPECT_EQ(as("trace(round(x)); trace(y); trace(path_position); trace(speed); trace(direction);"),
            "0 -10 0.05 0 90");
  // Speed 250 on a path of length 100 wraps the position by one only.
  as("path_start(line, 250, 1, false);");
  // 250 / 100 = 2.5 is added to position 0, and the restart takes off 1 only.
  h.step();
  EXPECT_EQ(as("trace(path_position);"), "1.5");
  // A deleted path no longer moves its followers; path_index stays.
  as("path_start(line, 10, 0, false); path_delete(line);");
  const double x = h.instance(100001).x;
  h.step();
  EXPECT_EQ(h.instance(100001).x, x);
  EXPECT_EQ(as("trace(path_index); path_end(); trace(path_index);"), "0 -1");
}

TEST_F(FollowingTest, PathFunctionsEditTheControlPoints) {
  // Inserting (5,5) at index 1 makes three points, and the insert at index 9 adds none. After
  // point 0 changes to (0,10) and point 2 is deleted, (0,10) and (5,5) remain. Mirror and flip
  // reflect about the points' centre, so (0,0), (10,4) become (10,4), (0,0). Rotating (0,0),
  // (10,0) by 90 about (5,0) gives (5,5), and scaling y by 3 gives 15. Precision is clamped to
  // 0..8.
  const std::pair<const char*, const char*> cases[] = {
      {"p = path_add(); trace(path_get_name(p)); trace(path_get_kind(p)); trace(path_get_closed(p));"
       "trace(path_get_precision(p));",
       "__newpath1 0 1 4"},
      {"p = path_add(); path_add_point(p, 0, 0, 100); path_add_point(p, 10, 0, 50); path_set_closed(p, "
       "false);"
       "trace(path_get_length(p)); trace(path_get_speed(p, 0.5)); trace(path_get_x(p, 2));",
       "10 75 10"},
      {"p = path_add(); path_add_point(p, 1, 2, 3); trace(path_get_point_x(p, 5)); "
       "trace(path_get_point_speed(p, 5));"
       "trace(path_get_point_x(p + 1, 0)); trace(path_get_length(p + 1));",
       "0 1 -1 -1"},
      {"p = path_add(); path_add_point(p, 0, 0, 100); path_add_point(p, 10, 0, 100);"
       "path_insert_point(p, 1, 5, 5, 100); path_insert_point(p, 9, 0, 0, 100); path_change_point(p, 0, 0, "
       "10, 100);"
       "path_delete_point(p, 2); trace(path_get_number(p)); trace(path_get_point_y(p, 0)); "
       "trace(path_get_point_x(p, 1));",
       "2 10 5"},
      {"p = path_add(); path_add_point(p, 0, 0, 100); path_add_point(p, 10, 4, 100); path_mirror(p);"
       "trace(path_get_point_x(p, 0)); path_flip(p); trace(path_get_point_y(p, 0)); path_reverse(p);"
       "trace(path_get_point_x(p, 0)); path_shift(p, 1, 1); trace(path_get_point_x(p, 0));",
       "10 4 0 1"},
      {"p = path_add(); path_add_point(p, 0, 0, 100); path_add_point(p, 10, 0, 100); path_rotate(p, 90);"
       "trace(round(path_get_point_x(p, 0))); trace(round(path_get_point_y(p, 0))); path_scale(p, 1, 3);"
       "trace(round(path_get_point_y(p, 0)));",
       "5 5 15"},
      {"p = path_add(); path_set_kind(p, 5); path_set_precision(p, 12); trace(path_get_kind(p));"
       "trace(path_get_precision(p)); path_set_precision(p, -1); trace(path_get_precision(p));",
       "0 8 0"},
      {"p = path_add(); path_add_point(p, 0, 0, 100); path_append(p, p); q = path_duplicate(p);"
       "path_clear_points(p); trace(path_get_number(q)); trace(path_get_length(p)); path_assign(p, q);"
       "trace(path_get_number(p)); trace(path_exists(q)); trace(path_delete(q)); trace(path_exists(q));",
       "2 0 2 1 1 0"},
  };
  for (const auto& [code, traced] : cases) EXPECT_EQ(as(code), traced) << code;
  // None of the calls above on existing paths reports a message.
  EXPECT_TRUE(h.window.messages.empty());
  // Path 77 does not exist, and each call on it, as source or as target, adds one message in call
  // order.
  as("path_duplicate(77); path_assign(77, line); path_assign(line, 77); path_append(77, line); "
     "path_append(line, 77);"
     "path_delete(77); draw_path(77, 0, 0, true);");
  const std::vector<std::string> expected = {"Trying to duplicate non-existing path.",
                                             "Error assigning a path.",
                                             "Error assigning a path.",
                                             "Appending to non-existing path.",
                                             "Appending a non-existing path.",
                                             "Trying to delete non-existing path.",
                                             "Trying to drawn non-existing path."};
  ASSERT_EQ(h.window.messages.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NE(h.window.messages[i].find(expected[i]), std::string::npos) << h.window.messages[i];
}

TEST_F(FollowingTest, DrawPathSamplesEveryFourPixels) {
  graphics::RecordingDevice device;
  graphics::Graphics& g = graphics::graphics(h.rt);
  g.setDevice(&device);
  g.drawState.colour = 0xFFFF0000;
  as("draw_path(line, 10, 20, false);");
  ASSERT_EQ(device.draws.size(), 1u);
  const auto& strip = device.draws[0];
  EXPECT_EQ(strip.kind, graphics::Primitive::LineStrip);
  // A point every 4 pixels along the 100-pixel path, shifted by the draw position (10, 20), so x
  // runs 10, 14, … 110.
  ASSERT_EQ(strip.vertices.size(), 26u);  // 100 / 4 = 25 pieces
  EXPECT_EQ(strip.vertices[0].x, 10);
  EXPECT_EQ(strip.vertices[0].y, 20);
  EXPECT_EQ(strip.vertices[1].x, 14);
  EXPECT_EQ(strip.vertices[25].x, 110);
  EXPECT_EQ(strip.vertices[0].colour, 0xFFFF0000u);
  // A path of 4000 pixels goes out in strips of 500 points that join up.
  device.draws.clear();
  // 4000 / 4 gives 1000 pieces and 1001 points. They are split into strips of at most 500, each
  // starting at the previous strip's last point, so the strips hold 500, 500 and 3 points.
  as("p = path_add(); path_add_point(p, 0, 0, 100); path_add_point(p, 4000, 0, 100); path_set_closed(p, "
     "false);"
     "draw_path(p, 0, 0, true);");
  ASSERT_EQ(device.draws.size(), 3u);
  EXPECT_EQ(device.draws[0].vertices.size(), 500u);
  EXPECT_EQ(device.draws[1].vertices.front().x, device.draws[0].vertices.back().x);
  EXPECT_EQ(device.draws[2].vertices.back().x, 4000);
  // The device is detached before it goes out of scope.
  g.setDevice(nullptr);
}

}  // namespace
}  // namespace tessaly::motion::testing
