/*
 * Tests the ds_grid_ functions: each test creates grids, changes cells one at a time or by region,
 * disk or another grid, and compares the result with a picture string built from ds_grid_get. The
 * expected values fix the rules for cell kinds, coordinate rounding and clipping, corner order,
 * disk coverage, search order, resize limits and shuffling.
 */
#include "DsHarness.h"

namespace tessaly::datastructures::test {
namespace {

class GridTest : public DsTest {
 protected:
  // Rows top to bottom, cells separated by spaces.
  std::string picture(double g) {
    // Width and height are asked again on every pass, so the picture always matches the grid's
    // current size; show quotes strings, so "0" and the text "0" stay distinct.
    std::string out;
    for (int y = 0; y < real("ds_grid_height", {g}); ++y) {
      if (y) out += " | ";
      for (int x = 0; x < real("ds_grid_width", {g}); ++x)
        out += (x ? " " : "") + show(call("ds_grid_get", {g, x, y}));
    }
    return out;
  }
  // A one-row grid holding the given values.
  double row(std::initializer_list<double> values) {
    // The width is the number of values and the height is 1; cell x gets the x-th value.
    const double g = real("ds_grid_create", {static_cast<double>(values.size()), 1});
    int x = 0;
    for (double v : values) call("ds_grid_set", {g, x++, 0, v});
    return g;
  }
};

TEST_F(GridTest, CellOperationsByKind) {
  struct Case {
    RValue cell;
    const char* op;
    RValue value;
    RValue expected;
  };
  // Each case sets cell (1, 1), applies op and reads it back. Add sums two reals or joins two
  // strings, but when the kinds differ the cell takes the value. Multiply changes only a real cell
  // by a real and otherwise leaves the cell as it was.
  const Case cases[] = {
      {2, "ds_grid_add", 3, 5},        {"ab", "ds_grid_add", "cd", "abcd"},
      {"ab", "ds_grid_add", 3, 3},     {2, "ds_grid_add", "x", "x"},
      {2, "ds_grid_multiply", 3, 6},   {"ab", "ds_grid_multiply", 3, "ab"},
      {2, "ds_grid_multiply", "x", 2}, {2, "ds_grid_set", "x", "x"},
  };
  const double g = real("ds_grid_create", {2, 2});
  for (const Case& c : cases) {
    call("ds_grid_set", {g, 1, 1, c.cell});
    call(c.op, {g, 1, 1, c.value});
    EXPECT_EQ(call("ds_grid_get", {g, 1, 1}), c.expected)
        << show(c.cell) << " " << c.op << " " << show(c.value);
  }
  // Outside cells are neither written nor read.
  call("ds_grid_set", {g, 2, 0, 9});
  // -1 lies left of column 0, so the add does nothing.
  call("ds_grid_add", {g, -1, 0, 9});
  call("ds_grid_set", {g, 0.5, 1.5, 7});  // rounds to (0, 2): outside
  EXPECT_EQ(call("ds_grid_get", {g, 5, 5}), RValue(0.0));
  // Only (1, 1) ever changed, and the last case left "x" there.
  EXPECT_EQ(picture(g), "0 0 | 0 \"x\"");
}

TEST_F(GridTest, RegionsAreNormalisedAndClipped) {
  const double g = real("ds_grid_create", {4, 3});
  // (5, 2)-(2, 1) becomes x 2..5, y 1..2, clipped to x 2..3 on the 4-wide grid; the add region
  // clips to the single cell (0, 0).
  call("ds_grid_set_region", {g, 5, 2, 2, 1, 1});  // corners in any order, past the edge
  call("ds_grid_add_region", {g, -3, -3, 0, 0, 2});
  call("ds_grid_multiply_region", {g, 1, 0, 2, 2, 10});
  EXPECT_EQ(picture(g), "2 0 0 0 | 0 0 10 1 | 0 0 10 1");
  // Traced sum: 2 at (0, 0) plus 10, 1, 10, 1 in rows 1 and 2 gives 24; the mean over (2, 1)-(3,
  // 2) is 22 / 4 = 5.5.
  EXPECT_EQ(real("ds_grid_get_sum", {g, 0, 0, 3, 2}), 24);
  EXPECT_EQ(real("ds_grid_get_max", {g, 3, 2, 0, 0}), 10);
  EXPECT_EQ(real("ds_grid_get_min", {g, 0, 0, 3, 2}), 0);
  EXPECT_EQ(real("ds_grid_get_mean", {g, 2, 1, 3, 2}), 5.5);
  EXPECT_EQ(real("ds_grid_get_sum", {g, 4, 0, 9, 9}), 0);  // wholly outside
}

TEST_F(GridTest, QueriesSkipStringCellsAndStartFromTheirBounds) {
  const double g = real("ds_grid_create", {2, 2});
  call("ds_grid_clear", {g, "s"});
  // Every cell holds a string, so max and min keep their starting bounds -100000000 and 100000000,
  // and the mean is 0 instead of dividing by a count of zero.
  EXPECT_EQ(real("ds_grid_get_max", {g, 0, 0, 1, 1}), -100000000);
  EXPECT_EQ(real("ds_grid_get_min", {g, 0, 0, 1, 1}), 100000000);
  EXPECT_EQ(real("ds_grid_get_sum", {g, 0, 0, 1, 1}), 0);
  EXPECT_EQ(real("ds_grid_get_mean", {g, 0, 0, 1, 1}), 0);
  call("ds_grid_set", {g, 1, 0, -4});
  // A mean of -4 shows that only the single real cell is counted in the divisor.
  EXPECT_EQ(real("ds_grid_get_mean", {g, 0, 0, 1, 1}), -4);
  EXPECT_EQ(real("ds_grid_get_disk_max", {g, 0, 0, 5}), -4);
}

TEST_F(GridTest, DisksCountCellsWithinTheRadius) {
  struct Case {
    double xm, ym, r;
    double cells;
  };
  // A cell counts when its centre lies within r of the centre: r 1 gives the plus of 5, r 1.5
  // takes the diagonals at about 1.41 for 9, and r 2 adds four cells at distance 2 but none at
  // about 2.24, for 13. (2.5, 2.5) with r 0.75 reaches the four cells at about 0.71.
  const Case cases[] = {
      {2, 2, 0, 1}, {2, 2, 1, 5},        {2, 2, 1.5, 9}, {2, 2, 2, 13},
      {0, 0, 1, 3}, {2.5, 2.5, 0.75, 4}, {9, 9, 1, 0},   {2, 2, -1, 0},  // a negative radius covers nothing
  };
  for (const Case& c : cases) {
    const double g = real("ds_grid_create", {5, 5});
    call("ds_grid_set_disk", {g, c.xm, c.ym, c.r, 1});
    EXPECT_EQ(real("ds_grid_get_sum", {g, 0, 0, 4, 4}), c.cells) << c.xm << "," << c.ym << " r " << c.r;
    EXPECT_EQ(real("ds_grid_get_disk_sum", {g, c.xm, c.ym, c.r}), c.cells);
    call("ds_grid_add_disk", {g, c.xm, c.ym, c.r, 2});
    call("ds_grid_multiply_disk", {g, c.xm, c.ym, c.r, 2});
    // Set to 1, add 2 and multiply by 2 leaves 6 in every covered cell.
    EXPECT_EQ(real("ds_grid_get_sum", {g, 0, 0, 4, 4}), 6 * c.cells);
    EXPECT_EQ(real("ds_grid_get_disk_mean", {g, c.xm, c.ym, c.r}), c.cells ? 6 : 0);
    // An empty disk has no real cell, so min keeps its starting bound.
    EXPECT_EQ(real("ds_grid_get_disk_min", {g, c.xm, c.ym, c.r}), c.cells ? 6 : 100000000);
  }
}

TEST_F(GridTest, SearchesScanColumnsLeftToRightAndEachTopToBottom) {
  const double g = real("ds_grid_create", {4, 4});
  call("ds_grid_set", {g, 2, 0, "v"});
  call("ds_grid_set", {g, 1, 3, "v"});
  call("ds_grid_set", {g, 3, 1, 7});
  // "v" sits at (2, 0) and (1, 3); column 1 is scanned before column 2, so (1, 3) is found first.
  EXPECT_EQ(real("ds_grid_value_exists", {g, 0, 0, 3, 3, "v"}), 1);
  EXPECT_EQ(real("ds_grid_value_x", {g, 0, 0, 3, 3, "v"}), 1);
  EXPECT_EQ(real("ds_grid_value_y", {g, 0, 0, 3, 3, "v"}), 3);
  // Starting the region at x 2 leaves only (2, 0).
  EXPECT_EQ(real("ds_grid_value_x", {g, 2, 0, 3, 3, "v"}), 2);
  // 7.000000001 matches the 7 within the default precision.
  EXPECT_EQ(real("ds_grid_value_y", {g, 0, 0, 3, 3, 7.000000001}), 1);
  EXPECT_EQ(real("ds_grid_value_exists", {g, 0, 0, 3, 3, "V"}), 0);
  EXPECT_EQ(real("ds_grid_value_x", {g, 0, 0, 3, 3, "V"}), 0);
  // The 7 at (3, 1) is exactly 2 away from (3, 3), so a radius of 1.9 misses it.
  EXPECT_EQ(real("ds_grid_value_disk_exists", {g, 3, 3, 1.9, 7}), 0);
  EXPECT_EQ(real("ds_grid_value_disk_exists", {g, 3, 3, 2, 7}), 1);
  // (2, 0) is nearer to (1, 1), yet (1, 3) answers because column 1 is scanned first.
  EXPECT_EQ(real("ds_grid_value_disk_x", {g, 1, 1, 2, "v"}), 1);
  EXPECT_EQ(real("ds_grid_value_disk_y", {g, 1, 1, 2, "v"}), 3);
}

TEST_F(GridTest, GridRegionWithinOneGridReadsEachCellBeforeOverwritingIt) {
  struct Case {
    std::vector<double> args;  // x1, y1, x2, y2, xpos, ypos
    const char* expected;
  };
  const Case cases[] = {
      {{0, 0, 2, 0, 1, 0}, "1 1 2 3"},   // one right: no smearing
      {{1, 0, 3, 0, 0, 0}, "2 3 4 4"},   // one left
      {{0, 0, 3, 0, 2, 0}, "1 2 1 2"},   // cut at the right edge
      {{3, 0, 0, 0, -1, 0}, "2 3 4 4"},  // a negative position moves the source edge instead
      {{0, 0, 3, 0, 4, 0}, "1 2 3 4"},   // entirely outside
  };
  for (const Case& c : cases) {
    const double g = row({1, 2, 3, 4});
    // Destination and source are the same grid, followed by the six coordinates of the case.
    std::vector<RValue> args{g, g};
    args.insert(args.end(), c.args.begin(), c.args.end());
    call("ds_grid_set_grid_region", args);
    EXPECT_EQ(picture(g), c.expected);
  }
}

TEST_F(GridTest, GridRegionBetweenGridsCombinesIntoTheDestination) {
  const double source = real("ds_grid_create", {3, 3});
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) call("ds_grid_set", {source, x, y, 10 * x + y});
  const double g = real("ds_grid_create", {2, 2});
  call("ds_grid_clear", {g, 1});
  // Source cells hold 10x + y. Source row 1 lands on y -1 and column 2 on x 2, both outside, so
  // only (1, 2) = 12 is added, at (1, 0): 1 + 12 = 13.
  call("ds_grid_add_grid_region", {g, source, 1, 1, 2, 2, 1, -1});  // only source row 2 fits, at (1, 0)
  EXPECT_EQ(picture(g), "1 13 | 1 1");
  // The source region clips to the destination's 2 by 2, so each cell is multiplied by 10x + y: 13
  // × 10 = 130, 1 × 11 = 11, and (0, 0) × 0 = 0.
  call("ds_grid_multiply_grid_region", {g, source, 0, 0, 9, 9, 0, 0});
  EXPECT_EQ(picture(g), "0 130 | 1 11");
}

TEST_F(GridTest, ResizeKeepsTheCommonCellsAndSizesHaveLimits) {
  const double g = real("ds_grid_create", {2, 3});
  call("ds_grid_set", {g, 1, 2, 5});
  call("ds_grid_set", {g, 0, 1, 4});
  // Going from 2 by 3 to 3 by 2 keeps the 4 at (0, 1) and drops the 5 at (1, 2).
  call("ds_grid_resize", {g, 3, 2});
  EXPECT_EQ(picture(g), "0 0 0 | 4 0 0");
  call("ds_grid_resize", {g, 1, 2});
  EXPECT_EQ(picture(g), "0 | 4");

  // A negative width becomes 0 without an error report.
  const double negative = real("ds_grid_create", {-3, 2});
  EXPECT_EQ(real("ds_grid_width", {negative}), 0);
  EXPECT_EQ(real("ds_grid_height", {negative}), 2);
  EXPECT_TRUE(errors.shown.empty());

  // A mistyped size is an error, not the end of the process.
  EXPECT_EQ(real("ds_grid_create", {100000, 100000}), -1);
  EXPECT_EQ(real("ds_grid_create", {1e300, 1}), -1);
  call("ds_grid_resize", {g, 1e6, 1e6});
  // Both rejected creations and the rejected resize each report once, and the grid keeps its size.
  EXPECT_EQ(errors.shown.size(), 3u);
  EXPECT_EQ(picture(g), "0 | 4");
}

TEST_F(GridTest, CopyTakesTheSourceSizeAndShuffleKeepsTheCells) {
  const double a = row({1, 2, 3, 4, 5, 6});
  const double b = real("ds_grid_create", {1, 1});
  // b takes a's 6 by 1 size, not just its first cell.
  call("ds_grid_copy", {b, a});
  EXPECT_EQ(picture(b), "1 2 3 4 5 6");
  rt.random.setSeed(7);
  call("ds_grid_shuffle", {b});
  EXPECT_NE(picture(b), "1 2 3 4 5 6");
  // Sum, min and max stay 21, 1 and 6, so the shuffle moved cells without losing or changing any.
  EXPECT_EQ(real("ds_grid_get_sum", {b, 0, 0, 5, 0}), 21);
  EXPECT_EQ(real("ds_grid_get_min", {b, 0, 0, 5, 0}), 1);
  EXPECT_EQ(real("ds_grid_get_max", {b, 0, 0, 5, 0}), 6);
  EXPECT_EQ(picture(a), "1 2 3 4 5 6");
}

}  // namespace
}  // namespace tessaly::datastructures::test
