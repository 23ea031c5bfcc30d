/*
 * Tests how ds_ structure ids are handed out and checked: each kind numbers its structures on its
 * own, freed ids are reused lowest first, every function on an id with no structure reports one
 * error and gives real 0, and copies between structures need a source and share nothing with it.
 */
#include "DsHarness.h"

namespace tessaly::datastructures::test {
namespace {

using IdsTest = DsTest;

TEST_F(IdsTest, FreedIdsAreReusedLowestFirstAndEachKindCountsAlone) {
  EXPECT_EQ(real("ds_stack_create"), 0);
  call("ds_stack_destroy", {0});
  // The queue gets 0 while stack 0 is free, since each kind has its own ids.
  EXPECT_EQ(real("ds_queue_create"), 0);
  EXPECT_EQ(real("ds_stack_create"), 0);

  for (double id : {1, 2, 3}) EXPECT_EQ(real("ds_stack_create"), id);
  call("ds_stack_destroy", {2});
  call("ds_stack_destroy", {1});
  EXPECT_EQ(real("ds_stack_create"), 1);
  EXPECT_EQ(real("ds_stack_create"), 2);
  // The freed 1 and 2 are used first; only then does a new id, 4, follow.
  EXPECT_EQ(real("ds_stack_create"), 4);
  EXPECT_TRUE(errors.shown.empty());
}

TEST_F(IdsTest, EveryFunctionOnAMissingIdReportsOnceAndGivesRealZero) {
  // Slot 0 of every kind held a structure that is gone now; the other ids never existed.
  for (const char* kind : {"stack", "queue", "list", "map", "priority"})
    call(std::string("ds_") + kind + "_destroy", {real(std::string("ds_") + kind + "_create")});
  call("ds_grid_destroy", {real("ds_grid_create", {2, 2})});
  ASSERT_TRUE(errors.shown.empty());
  ASSERT_EQ(rt.functions.size(), 110);

  // 0 was freed, -1 and 3 never existed, and 2.5e9 is beyond the 32-bit integer range.
  for (double id : {0.0, -1.0, 3.0, 2.5e9}) {
    int checked = 0;
    for (std::int32_t f = 0; f < rt.functions.size(); ++f) {
      const script::BuiltinFunction& fn = rt.functions.at(f);
      // ds_set_precision and ds_grid_create take no structure id as their first argument, and
      // functions without arguments have none.
      if (fn.argumentCount < 1 || fn.name == "ds_set_precision" || fn.name == "ds_grid_create") continue;
      errors.shown.clear();
      RValue args[script::kMaxArguments];
      args[0] = id;
      args[1] = "";  // a text for the reads; the id lookup comes first anyway
      script::Call c{rt, nullptr, nullptr, fn.argumentCount, args};
      RValue result;
      fn.handler(c, result);
      // Exactly one report must come, and it must be the missing-structure message.
      EXPECT_EQ(errors.shown.size(), 1u) << fn.name << " id " << id;
      EXPECT_EQ(missingReports(), 1) << fn.name;
      EXPECT_EQ(result, RValue(0.0)) << fn.name;
      ++checked;
    }
    EXPECT_EQ(checked, 103);  // the 110 ds_ functions but the precision and the six creations
  }
}

TEST_F(IdsTest, TwoStructureFunctionsNeedBothAndChangeNothingWithoutTheSource) {
  const double list = real("ds_list_create");
  call("ds_list_add", {list, 5});
  // Copying from 9, which names no list, reports once and leaves the destination's single value.
  call("ds_list_copy", {list, 9});
  EXPECT_EQ(missingReports(), 1);
  EXPECT_EQ(real("ds_list_size", {list}), 1);

  const double grid = real("ds_grid_create", {2, 2});
  call("ds_grid_set", {grid, 0, 0, 4});
  call("ds_grid_copy", {grid, 9});
  call("ds_grid_set_grid_region", {grid, 9, 0, 0, 1, 1, 0, 0});
  // The grid copy and the grid region each add one report, and the grid keeps both its size and
  // its cell.
  EXPECT_EQ(missingReports(), 3);
  EXPECT_EQ(real("ds_grid_width", {grid}), 2);
  EXPECT_EQ(real("ds_grid_get", {grid, 0, 0}), 4);
}

TEST_F(IdsTest, CopyMakesAnIndependentStructure) {
  const double a = real("ds_map_create"), b = real("ds_map_create");
  call("ds_map_add", {a, "k", 1});
  call("ds_map_copy", {b, a});
  // The replace on a does not reach b, so the copy holds its own entries.
  call("ds_map_replace", {a, "k", 2});
  EXPECT_EQ(real("ds_map_find_value", {b, "k"}), 1);
  EXPECT_EQ(real("ds_map_find_value", {a, "k"}), 2);
}

}  // namespace
}  // namespace tessaly::datastructures::test
