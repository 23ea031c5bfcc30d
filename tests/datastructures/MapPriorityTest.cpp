/*
 * Tests the ds_map_ and ds_priority_ functions on the plain fixture. The map tests cover duplicate
 * keys, ordered neighbour lookups with reals before strings, lookups in large maps, and real keys
 * matched within the ds_set_precision tolerance. The priority tests cover ties for min and max,
 * which entry fills a removed slot, and priorities of mixed kinds.
 */
#include "DsHarness.h"

namespace tessaly::datastructures::test {
namespace {

using MapTest = DsTest;
using PriorityTest = DsTest;

TEST_F(MapTest, EqualKeysAreKeptAndTheFirstOneAnswers) {
  const double m = real("ds_map_create");
  call("ds_map_add", {m, "k", 1});
  call("ds_map_add", {m, "k", 2});
  // The second add keeps both entries; find, replace and delete each act on the first one.
  EXPECT_EQ(real("ds_map_size", {m}), 2);
  EXPECT_EQ(real("ds_map_find_value", {m, "k"}), 1);
  call("ds_map_replace", {m, "k", 3});
  EXPECT_EQ(real("ds_map_find_value", {m, "k"}), 3);
  call("ds_map_delete", {m, "k"});
  // Deleting the first "k" exposes the second, which still holds 2.
  EXPECT_EQ(real("ds_map_find_value", {m, "k"}), 2);
  call("ds_map_delete", {m, "k"});
  EXPECT_EQ(real("ds_map_exists", {m, "k"}), 0);
  EXPECT_EQ(call("ds_map_find_value", {m, "k"}), RValue(0.0));
  call("ds_map_replace", {m, "k", 4});  // a missing key is not added
  EXPECT_EQ(real("ds_map_empty", {m}), 1);
}

TEST_F(MapTest, NeighboursOfAKey) {
  const double m = real("ds_map_create");
  for (RValue k : {RValue(30), RValue("b"), RValue(10), RValue("a"), RValue(20)})
    call("ds_map_add", {m, k, 0});
  struct Case {
    RValue key;
    RValue previous, next;
  };
  // previous is the nearest key below the probe and next the nearest above; where none exists the
  // answer is real 0.
  const Case cases[] = {
      {5, 0.0, 10},      // below every key: no previous
      {10, 0.0, 20},     //
      {15, 10, 20},      //
      {20, 10, 30},      //
      {35, 30, "a"},     // strings come after every real
      {"a", 30, "b"},    //
      {"ab", "a", "b"},  //
      {"c", "b", 0.0},   // above every key: the last key, no next
  };
  for (const Case& c : cases) {
    EXPECT_EQ(call("ds_map_find_previous", {m, c.key}), c.previous) << show(c.key);
    EXPECT_EQ(call("ds_map_find_next", {m, c.key}), c.next) << show(c.key);
  }
  EXPECT_EQ(real("ds_map_find_first", {m}), 10);
  EXPECT_EQ(text("ds_map_find_last", {m}), "b");
  const double empty = real("ds_map_create");
  EXPECT_EQ(call("ds_map_find_first", {empty}), RValue(0.0));
  EXPECT_EQ(call("ds_map_find_last", {empty}), RValue(0.0));
  EXPECT_EQ(call("ds_map_find_previous", {empty, 1}), RValue(0.0));
}

TEST_F(MapTest, LargeMapsStayOrderedAndFindEveryKey) {
  // Large enough that lookups halve their range before scanning.
  const double m = real("ds_map_create");
  // 37 and 100 share no factor, so the keys 0..99 each arrive once, in scattered order.
  for (int i = 0; i < 100; ++i) call("ds_map_add", {m, (i * 37) % 100, i});
  for (int k = 0; k < 100; ++k) {
    ASSERT_EQ(real("ds_map_exists", {m, k}), 1) << k;
    EXPECT_EQ(real("ds_map_find_value", {m, k}), (k * 73) % 100);  // 73 is 37's inverse mod 100
    EXPECT_EQ(call("ds_map_find_next", {m, k}), k < 99 ? RValue(k + 1) : RValue(0.0));
    EXPECT_EQ(call("ds_map_find_previous", {m, k + 0.5}), RValue(k));
  }
  EXPECT_EQ(real("ds_map_exists", {m, 50.5}), 0);
  call("ds_map_add", {m, 50, "second"});
  // The delete removes the first 50, so the later "second" answers.
  call("ds_map_delete", {m, 50});
  EXPECT_EQ(text("ds_map_find_value", {m, 50}), "second");
}

TEST_F(MapTest, RealKeysAreFoundWithinThePrecisionPastStringKeys) {
  // Reals below strings, long enough to be halved: a real probe's halving crosses string keys.
  const double m = real("ds_map_create");
  for (int k = 0; k < 30; ++k) call("ds_map_add", {m, k, k * 10 + 1});
  for (int k = 0; k < 20; ++k) call("ds_map_add", {m, "s" + std::to_string(k), -1});
  call("ds_map_add", {m, 1e15, 7});
  struct Case {
    double precision, key, value;  // value 0: absent
  };
  // Real keys k hold 10k + 1, string keys hold -1 and 1e15 holds 7, so no present key holds 0 and
  // 0 can mean absent. With precision 0.5, 10.4 matches 10 and 10.6 matches 11. With precision 0,
  // 1e15 + 0.5 is expected to match while 1e15 + 2000 is not.
  const Case cases[] = {
      {1e-8, 29, 291},     {1e-8, 29 + 5e-9, 291}, {1e-8, 29.5, 0},       {1e-8, 1e16, 0},
      {1e-8, -1, 0},       {0.5, 10.4, 101},       {0.5, 10.6, 111},      {0.5, -0.5, 1},
      {0, 2 + 1e-12, 21},  {0, 2 + 1e-11, 0},      {0, 1e15 + 0.5, 7},    {0, 1e15 + 2e3, 0},
  };
  for (const Case& c : cases) {
    call("ds_set_precision", {c.precision});
    EXPECT_EQ(call("ds_map_find_value", {m, c.key}), RValue(c.value)) << c.precision << " " << c.key;
    EXPECT_EQ(real("ds_map_exists", {m, c.key}), c.value != 0 ? 1 : 0) << c.precision << " " << c.key;
  }
  EXPECT_EQ(real("ds_map_find_previous", {m, 1e16}), 1e15);  // the first string is the lower bound
}

TEST_F(PriorityTest, ExtremesTakeTheFirstOnTiesAndRemovalMovesTheLastEntryIn) {
  const double p = real("ds_priority_create");
  call("ds_priority_add", {p, "a", 1});
  call("ds_priority_add", {p, "b", 0});
  call("ds_priority_add", {p, "c", 1});
  call("ds_priority_add", {p, "d", 0});
  // a and c share priority 1 and b and d share 0; on each tie the one added first wins.
  EXPECT_EQ(text("ds_priority_find_min", {p}), "b");
  EXPECT_EQ(text("ds_priority_find_max", {p}), "a");
  // Removing b moves the last entry d into its slot, so d now comes before c and answers the next
  // find_min.
  EXPECT_EQ(text("ds_priority_delete_min", {p}), "b");  // d takes b's place: a d c
  EXPECT_EQ(text("ds_priority_find_min", {p}), "d");
  EXPECT_EQ(text("ds_priority_delete_max", {p}), "a");  // c takes a's place: c d
  EXPECT_EQ(text("ds_priority_find_max", {p}), "c");
  EXPECT_EQ(real("ds_priority_size", {p}), 2);
  // Deleting c leaves d as the only entry, so d is also the max.
  call("ds_priority_delete_value", {p, "c"});
  EXPECT_EQ(text("ds_priority_find_max", {p}), "d");
  call("ds_priority_clear", {p});
  EXPECT_EQ(call("ds_priority_delete_min", {p}), RValue(0.0));
  EXPECT_EQ(call("ds_priority_find_max", {p}), RValue(0.0));
}

TEST_F(PriorityTest, PrioritiesCompareLikeValuesAndChangeByFirstEqualValue) {
  const double p = real("ds_priority_create");
  call("ds_priority_add", {p, 7, 100});
  // 8's string priority makes it the max even over 100.
  call("ds_priority_add", {p, 8, "low"});  // a string priority beats every real
  call("ds_priority_add", {p, 7, 5});
  EXPECT_EQ(real("ds_priority_find_max", {p}), 8);
  // The first 7 held priority 100; after the change it is the min at -1, and deleting it leaves
  // the second 7 with priority 5.
  call("ds_priority_change_priority", {p, 7.000000001, -1});  // the first 7, within the precision
  EXPECT_EQ(real("ds_priority_find_priority", {p, 7}), -1);
  EXPECT_EQ(real("ds_priority_find_min", {p}), 7);
  call("ds_priority_delete_min", {p});
  EXPECT_EQ(real("ds_priority_find_priority", {p, 7}), 5);
  EXPECT_EQ(call("ds_priority_find_priority", {p, 9}), RValue(0.0));
  // Changing the priority of an absent value neither adds nor removes anything.
  call("ds_priority_change_priority", {p, 9, 1});  // absent: nothing
  EXPECT_EQ(real("ds_priority_size", {p}), 2);
}

}  // namespace
}  // namespace tessaly::datastructures::test
