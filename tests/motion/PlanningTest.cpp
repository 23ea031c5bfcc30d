/*
 * Tests the motion-planning script functions (linear steps, linear and potential paths, grid
 * paths, grid cells and grid drawing) by running script code as the walker and comparing what it
 * traces. The fixture builds one room: the walker at the origin, the solid wall at x 20, and an
 * instance of the diagonal sprite at (300, 300). It also creates the empty path "target", which
 * every path search in these tests writes into. `as` clears the trace before each run, so each
 * expectation sees only its own output, and `points(0)` reads the target path back.
 */
#include <gtest/gtest.h>

#include "MotionHarness.h"
#include "graphics/Graphics.h"
#include "graphics/RecordingDevice.h"

namespace tessaly::motion::testing {
namespace {

// A 4 x 4 walker at (0, 0) and a solid 4 x 4 wall at (20, 0).
struct PlanningTest : ::testing::Test {
  // Declared before `diag`, because `diag`'s initializer calls into the harness and members are
  // built in declaration order.
  MotionHarness h;
  // Red only on the main diagonal of an 8 x 8 image, so a precise mask covers 8 pixels while the
  // bounding box covers all 64; the grid-cell test relies on that difference.
  std::int32_t diag =
      h.sprite("diag", picture({{kRed, kClear, kClear, kClear, kClear, kClear, kClear, kClear},
                                {kClear, kRed, kClear, kClear, kClear, kClear, kClear, kClear},
                                {kClear, kClear, kRed, kClear, kClear, kClear, kClear, kClear},
                                {kClear, kClear, kClear, kRed, kClear, kClear, kClear, kClear},
                                {kClear, kClear, kClear, kClear, kRed, kClear, kClear, kClear},
                                {kClear, kClear, kClear, kClear, kClear, kRed, kClear, kClear},
                                {kClear, kClear, kClear, kClear, kClear, kClear, kRed, kClear},
                                {kClear, kClear, kClear, kClear, kClear, kClear, kClear, kRed}}));
  // Sprites come before the objects that use them, and objects before the room that places them.
  // The walker's instance id 100001 is the one `as` runs code under.
  void SetUp() override {
    const auto block = h.sprite("block", filled(4, 4, kRed));
    const auto walker = h.object("walker", block), wall = h.object("wall", block, true);
    const auto slash = h.object("slash", diag);
    h.room("r", {{0, 0, walker, 100001, ""}, {20, 0, wall, 100002, ""}, {300, 300, slash, 100003, ""}});
    // This is path 0, the one `points(0)` reads.
    h.path("target", {0, false, 4, {}});
    h.play();
  }
  // Inside `with (100001)`, the names x, y and direction refer to the walker. The joined trace is
  // the traced values separated by single spaces.
  std::string as(const std::string& code) {
    h.traced.clear();
    h.run("with (100001) {" + code + "}");
    return h.joined();
  }
  // Coordinates are truncated to int. The path is dereferenced without a check, so the id must
  // exist.
  std::string points(std::int32_t path) {
    const CPath& p = *paths(h.rt).get(path);
    std::string s;
    for (const PathPoint& point : p.points())
      s += (s.empty() ? "" : " ") + std::to_string(int(point.x)) + "," + std::to_string(int(point.y));
    return s;
  }
};

// The walker's 4 x 4 box at x 18 spans 18..21 and overlaps the wall at 20..23, but at x 14
// (14..17) or x 16 it is clear. So a step from 14 to 18 is refused in the rows that test against
// the wall. In the `_object` row only walker instances count as obstacles, so it reaches 18.
// Direction 270 points down, towards larger y.
TEST_F(PlanningTest, LinearStepsStopShortOfObstacles) {
  const std::pair<const char*, const char*> cases[] = {
      // The goal is blocked and within reach: reached, without moving.
      {"trace(mp_linear_step(18, 0, 20, false)); trace(x);", "1 0"},
      {"trace(mp_linear_step(100, 0, 5, false)); trace(x); trace(direction);", "0 5 0"},
      {"trace(mp_linear_step(0, 40, 5, false)); trace(y); trace(direction);", "0 5 270"},
      {"x = 14; trace(mp_linear_step(30, 0, 4, false)); trace(x);", "0 14"},
      {"x = 14; trace(mp_linear_step_object(30, 0, 4, walker)); trace(x);", "0 18"},
      {"x = 14; trace(mp_linear_step(30, 0, 4, true)); trace(x);", "0 14"},
  };
  // x and y are reset before every case, so no case depends on where the previous one left the
  // walker.
  for (const auto& [code, traced] : cases)
    EXPECT_EQ(as(std::string("x = 0; y = 0; ") + code), traced) << code;
}

// A successful search returns 1 and puts the walker back at its old x and direction. A failed
// search returns 0 but still leaves the partial route in the path, up to 16, the last point clear
// of the wall. Neither a failed search nor a factor below 1 writes a message; only the path id 12,
// which does not exist, writes exactly one.
TEST_F(PlanningTest, PathSearchesLeaveTheInstanceWhereItWas) {
  EXPECT_EQ(as("x = 0; y = 0; direction = 45; trace(mp_linear_path(target, 16, 0, 4, false)); trace(x); "
               "trace(direction);"),
            "1 0 45");
  EXPECT_EQ(points(0), "0,0 4,0 8,0 12,0 16,0");
  EXPECT_EQ(as("trace(mp_linear_path(target, 40, 0, 4, false)); trace(path_get_kind(target));"
               "trace(path_get_closed(target));"),
            "0 0 0");
  EXPECT_EQ(points(0), "0,0 4,0 8,0 12,0 16,0");  // stuck at 16, before the wall
  EXPECT_EQ(as("direction = 270; trace(mp_potential_path(target, 0, 60, 4, 2, false)); trace(x); trace(y);"),
            "1 0 0");
  EXPECT_EQ(points(0).substr(0, 8), "0,0 0,4 ");
  EXPECT_EQ(points(0).substr(points(0).size() - 4), "0,60");
  EXPECT_EQ(as("trace(mp_potential_path(target, 0, 60, 4, 0.5, false));"), "0") << "a factor below 1 fails";
  EXPECT_TRUE(h.window.messages.empty());
  EXPECT_EQ(as("trace(mp_linear_path(12, 16, 0, 4, false));"), "0");
  ASSERT_EQ(h.window.messages.size(), 1u);
  EXPECT_NE(h.window.messages[0].find("Trying to assign to a non-existing path."), std::string::npos);
}

// The walker starts facing 180, away from the goal at x 300. `std::remainder` reduces each change
// of direction to -180..180, so a turn across 0/360, such as 350 to 10, counts as 20 and not 340.
TEST_F(PlanningTest, PotentialStepsTurnByAtMostMaxrot) {
  as("x = 100; y = 100; direction = 180;");
  double previous = 180;
  for (int step = 0; step < 60; ++step) {
    h.run("with (100001) mp_potential_step(300, 100, 4, false);");
    const double now = h.instance(100001).direction;
    const double turn = std::abs(std::remainder(now - previous, 360.0));
    EXPECT_LE(turn, 30 + 1e-9) << "step " << step;
    previous = now;
  }
  EXPECT_GT(h.instance(100001).x, 150);
  // Walled in on every side, the search turns on the spot, then gives up: it does not hang.
  h.run("mp_potential_settings(45, 10, 3, true);");
  // The next statement places the eight new walls, with i taking 0, 1, 2, 3, 5, 6, 7 and 8,
  // because 3 jumps straight to 5. That gives (196,196), (200,196), (204,196), (196,200),
  // (204,200), (196,204), (200,204) and (204,204). The walker's own cell (200, 200) is skipped,
  // and the ring touches the walker's 4 x 4 box on every side.
  h.run("repeat (8) instance_create(0, 0, wall);");
  // Eight walls around the walker's box, touching it.
  as("x = 200; y = 200; i = 0; with (wall) if (id != 100002) { x = 196 + 4 * (other.i mod 3);"
     "y = 196 + 4 * (other.i div 3); if (other.i == 3) other.i += 1; other.i += 1; }");
  // The search fails without moving the walker. A single step after `mp_potential_settings(45,
  // ...)` turns direction from 0 to 45, still at x 200.
  EXPECT_EQ(as("trace(mp_potential_path(target, 400, 200, 2, 4, false)); trace(x);"), "0 200");
  EXPECT_EQ(as("direction = 0; mp_potential_step(400, 200, 2, false); trace(direction); trace(x);"),
            "45 200");
}

// Grid 0 is 10 x 10 cells of 16, covering 0..159. The path visits the centre of each cell, 8 +
// 16k, and ends on the exact goal (150). With (1,0) and (0,1) blocked, cell (1,1) is unreachable
// even with the last argument true. Clearing (0,1) opens the route through 8,24. Running that
// search again gives the same route. A start at -1 or a goal at 160 lies outside the grid, and `g
// + 7` names no grid; all three fail silently.
TEST_F(PlanningTest, GridPathsRunFromStartOverCellCentresToGoal) {
  const std::pair<const char*, const char*> cases[] = {
      {"g = mp_grid_create(0, 0, 10, 10, 16, 16); trace(g); trace(mp_grid_path(g, target, 8, 8, 150, 8, "
       "false));",
       "0 1"},
      {"trace(mp_grid_path(g, target, 2, 3, 10, 12, true));", "1"},
      {"mp_grid_add_cell(g, 1, 0); mp_grid_add_cell(g, 0, 1); trace(mp_grid_path(g, target, 8, 8, 24, 24, "
       "true));",
       "0"},
      {"mp_grid_clear_cell(g, 0, 1); trace(mp_grid_path(g, target, 8, 8, 24, 24, true));", "1"},
      {"trace(mp_grid_path(g, target, 8, 8, 24, 24, true));", "1"},  // no mark left behind
      {"trace(mp_grid_path(g, target, -1, 8, 24, 24, true)); trace(mp_grid_path(g, target, 8, 8, 160, 8, "
       "true));",
       "0 0"},
      {"trace(mp_grid_path(g + 7, target, 8, 8, 24, 24, true));", "0"},
  };
  // Parallel to `cases`. nullptr marks the failed searches, whose path contents are not checked.
  const char* const expectedPoints[] = {"8,8 24,8 40,8 56,8 72,8 88,8 104,8 120,8 136,8 150,8",
                                        "2,3 10,12",
                                        nullptr,
                                        "8,8 8,24 24,24",
                                        "8,8 8,24 24,24",
                                        nullptr,
                                        nullptr};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(as(cases[i].first), cases[i].second) << cases[i].first;
    if (expectedPoints[i]) {
      EXPECT_EQ(points(0), expectedPoints[i]) << cases[i].first;
    }
  }
  EXPECT_TRUE(h.window.messages.empty());
}

// `cells` writes each row of the grid, left to right, followed by '/'.
TEST_F(PlanningTest, GridCellsFollowRectanglesAndInstances) {
  const auto cells = [&](std::int32_t id) {
    const CGrid& grid = *motionState(h.rt).grids.find(id);
    std::string rows;
    for (std::int32_t cy = 0; cy < grid.vcells(); ++cy) {
      for (std::int32_t cx = 0; cx < grid.hcells(); ++cx) rows += grid.blocked(cx, cy) ? '#' : '.';
      rows += '/';
    }
    return rows;
  };
  // A rectangle just left of the grid, within one cell width, still blocks column 0.
  as("g = mp_grid_create(100, 0, 3, 2, 16, 16); mp_grid_add_rectangle(g, 95, 20, 90, 20);");
  // The grid spans x 100..147 and y 0..31. The rectangle (corners given in either order) covers x
  // 90..95, at y 20, row 1. That is left of the grid yet within one 16-pixel cell, so cell (0, 1)
  // is blocked.
  EXPECT_EQ(cells(0), ".../#../");
  // From x 116 the rectangle blocks columns 1 and 2 of row 0; clearing the single point (140, 0)
  // frees column 2 (132..147) again.
  as("mp_grid_add_rectangle(g, 116, 0, 500, 5); mp_grid_clear_rectangle(g, 140, 0, 140, 0);");
  EXPECT_EQ(cells(0), ".#./#../");
  as("mp_grid_clear_all(g);");
  EXPECT_EQ(cells(0), ".../.../");
  // The 8 x 8 diagonal over four cells of 4 x 4: precisely it covers only two of them.
  as("h = mp_grid_create(300, 300, 2, 2, 4, 4); mp_grid_add_instances(h, slash, true);"
     "k = mp_grid_create(300, 300, 2, 2, 4, 4); mp_grid_add_instances(k, slash, false);");
  // Grids g, h and k are ids 0, 1 and 2. With precise checking, the diagonal touches only cells
  // (0,0) and (1,1); with the box it covers all four.
  EXPECT_EQ(cells(1), "#./.#/");
  EXPECT_EQ(cells(2), "##/##/");
  as("mp_grid_destroy(h); trace(mp_grid_create(0, 0, 1, 1, 1, 1)); trace(mp_grid_create(0, 0, 65536, 65536, "
     "1, 1));");
  // Destroying grid 1 lets the next create reuse id 1. A 65536 x 65536 grid returns -1.
  EXPECT_EQ(h.joined(), "1 -1") << "a freed id comes back; a grid too large is refused";
}

// The recording device captures the vertices sent for drawing. It is detached at the end because
// it lives on this test's stack.
TEST_F(PlanningTest, GridDrawingColoursEachCell) {
  graphics::RecordingDevice device;
  graphics::graphics(h.rt).setDevice(&device);
  as("g = mp_grid_create(10, 20, 2, 1, 8, 4); mp_grid_add_cell(g, 1, 0); mp_grid_draw(g);");
  ASSERT_EQ(device.draws.size(), 1u);
  const auto& v = device.draws[0].vertices;
  // 2 cells x 6 vertices, so each cell is two triangles. v[6] starts the second, blocked cell.
  ASSERT_EQ(v.size(), 12u);
  EXPECT_EQ(v[0].colour, 0xFF008000u);  // free: green
  EXPECT_EQ(v[6].colour, 0xFFFF0000u);  // blocked: red
  EXPECT_EQ(v[0].x, 10);
  EXPECT_EQ(v[0].y, 20);
  // The first cell's far corner: 10 + 8 - 1 + 0.01 = 17.01 and 20 + 4 - 1 + 0.01 = 23.01.
  EXPECT_FLOAT_EQ(v[2].x, 17.01f);
  EXPECT_FLOAT_EQ(v[2].y, 23.01f);
  graphics::graphics(h.rt).setDevice(nullptr);
}

}  // namespace
}  // namespace tessaly::motion::testing
