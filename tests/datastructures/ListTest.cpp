/*
 * Tests the ds_list_ functions: listOf builds a list with ds_list_add and contents renders it
 * through ds_list_size and ds_list_find_value. The tests fix index rounding and range checks, real
 * matching within the ds_set_precision tolerance, sort order and stability, how the shuffle uses
 * the runtime's generator, and that values survive storage growth and copying.
 */
#include "DsHarness.h"
#include "base/RandomGenerator.h"

namespace tessaly::datastructures::test {
namespace {

class ListTest : public DsTest {
 protected:
  double listOf(std::initializer_list<RValue> values) {
    const double l = real("ds_list_create");
    for (const RValue& v : values) call("ds_list_add", {l, v});
    return l;
  }
  std::string contents(double l) {
    std::string out;
    for (int i = 0; i < real("ds_list_size", {l}); ++i)
      out += (i ? " " : "") + show(call("ds_list_find_value", {l, i}));
    return out;
  }
};

TEST_F(ListTest, PositionsOutsideTheListAreIgnored) {
  struct Case {
    const char* function;
    std::vector<RValue> args;  // after the id
    const char* expected;
  };
  // Insert accepts positions 0 to size, replace and delete accept 0 to size - 1, and any other
  // position is ignored without an error report.
  const Case cases[] = {
      {"ds_list_insert", {0.0, 9}, "9 1 2 3"},
      {"ds_list_insert", {3, 9}, "1 2 3 9"},    // at the end is allowed
      {"ds_list_insert", {1.5, 9}, "1 2 9 3"},  // 1.5 rounds to 2
      {"ds_list_insert", {4, 9}, "1 2 3"},
      {"ds_list_insert", {-1, 9}, "1 2 3"},
      {"ds_list_replace", {2, 9}, "1 2 9"},
      {"ds_list_replace", {3, 9}, "1 2 3"},
      {"ds_list_delete", {0.0}, "2 3"},
      {"ds_list_delete", {3}, "1 2 3"},
      {"ds_list_delete", {-1}, "1 2 3"},
  };
  for (const Case& c : cases) {
    const double l = listOf({1, 2, 3});
    std::vector<RValue> args{l};
    args.insert(args.end(), c.args.begin(), c.args.end());
    call(c.function, args);
    EXPECT_EQ(contents(l), c.expected) << c.function << " " << show(args[1]);
  }
  const double l = listOf({1});
  // Reading past either end gives real 0.
  EXPECT_EQ(call("ds_list_find_value", {l, 1}), RValue(0.0));
  EXPECT_EQ(call("ds_list_find_value", {l, -1}), RValue(0.0));
  EXPECT_TRUE(errors.shown.empty());
}

TEST_F(ListTest, FindIndexComparesRealsWithinThePrecision) {
  // The string "1" and the real 1 are different values, so a real probe finds index 1 and a string
  // probe finds index 0.
  const double l = listOf({"1", 1, 2});
  EXPECT_EQ(real("ds_list_find_index", {l, 1.000000001}), 1);  // default precision 1e-8
  EXPECT_EQ(real("ds_list_find_index", {l, 1.00000002}), -1);
  EXPECT_EQ(real("ds_list_find_index", {l, "1"}), 0);
  EXPECT_EQ(real("ds_list_find_index", {l, "2"}), -1);
  call("ds_set_precision", {0});
  EXPECT_EQ(real("ds_list_find_index", {l, 1.000000001}), -1);  // only 1e-12 is left
  EXPECT_EQ(real("ds_list_find_index", {l, 2 + 1e-12}), 2);
  call("ds_set_precision", {-0.5});  // the magnitude counts
  // 1.4 lies within 0.5 of the real 1.
  EXPECT_EQ(real("ds_list_find_index", {l, 1.4}), 1);
}

TEST_F(ListTest, SortPutsRealsBeforeStringsAndStringsByteWise) {
  const double l = listOf({"b", 3, "a", 1, "B", 2, "ab", "\xE9"});
  call("ds_list_sort", {l, 1});
  // Strings compare by byte value, so "B" (0x42) sorts before "a", "ab" follows "a", and the high
  // byte 0xE9 comes last.
  EXPECT_EQ(contents(l), "1 2 3 \"B\" \"a\" \"ab\" \"b\" \"\xE9\"");
  call("ds_list_sort", {l, 0});
  // Descending reverses the whole order, reals included.
  EXPECT_EQ(contents(l), "\"\xE9\" \"b\" \"ab\" \"a\" \"B\" 3 2 1");
}

TEST_F(ListTest, SortAscendingKeepsEqualElementsInOrderDescendingReversesThem) {
  call("ds_set_precision", {0.5});  // 1.1, 1.2 and 1.3 are then equal but still tell apart
  const double up = listOf({1.3, 5, 1.1, 1.2});
  // An order argument of 0.5 counts as ascending and 0.49 as descending. With precision 0.5 the
  // three values near 1 are equal: ascending keeps their order, while descending reverses them.
  call("ds_list_sort", {up, 0.5});
  EXPECT_EQ(contents(up), "1.3 1.1 1.2 5");
  const double down = listOf({1.3, 5, 1.1, 1.2});
  call("ds_list_sort", {down, 0.49});
  EXPECT_EQ(contents(down), "5 1.2 1.1 1.3");
}

TEST_F(ListTest, ShuffleSwapsEightTimesTheCountWithTheGameGeneratorAndKeepsTheElements) {
  auto shuffled = [&] {
    rt.random.setSeed(1234);
    const double l = listOf({1, 2, 3, 4, 5, 6, 7, 8, "x"});
    call("ds_list_shuffle", {l});
    return l;
  };
  const double a = shuffled(), b = shuffled();
  EXPECT_EQ(contents(a), contents(b));
  EXPECT_NE(contents(a), "1 2 3 4 5 6 7 8 \"x\"");
  base::RandomGenerator expected(1234);
  // Nine elements take eight swaps each, and every swap draws twice from the generator, so 8 × 9 ×
  // 2 draws must leave the same seed.
  for (int draw = 0; draw < 8 * 9 * 2; ++draw) expected.nextReal();
  EXPECT_EQ(rt.random.seed(), expected.seed());
  // Sorting puts the shuffled values back into their original order, so none was lost or
  // duplicated.
  call("ds_list_sort", {a, 1});
  EXPECT_EQ(contents(a), "1 2 3 4 5 6 7 8 \"x\"");

  const double empty = real("ds_list_create");
  call("ds_list_shuffle", {empty});
  EXPECT_EQ(real("ds_list_size", {empty}), 0);
}

TEST_F(ListTest, LongListsKeepEveryValueAsTheirStorageGrows) {
  // Long enough for the storage to be reallocated several times, moving strings with it; a
  // vector beside it says what the list must hold.
  auto value = [](int i) { return i % 3 ? RValue(i) : RValue(script::RString("s" + std::to_string(i))); };
  std::vector<RValue> model;
  const double l = real("ds_list_create");
  for (int i = 0; i < 100; ++i) {
    call("ds_list_add", {l, value(i)});
    model.push_back(value(i));
  }
  for (int i = 0; i < 40; ++i) {
    // Inserting at even positions pushes earlier values to the right, which the model mirrors step
    // by step.
    call("ds_list_insert", {l, 2 * i, value(1000 + i)});
    model.insert(model.begin() + 2 * i, value(1000 + i));
  }
  for (int i = 0; i < 20; ++i) {
    call("ds_list_delete", {l, 5 * i + 1});
    model.erase(model.begin() + 5 * i + 1);
  }
  const double copy = real("ds_list_create");
  call("ds_list_copy", {copy, l});
  // Clearing and refilling the source after the copy shows that the copy holds its own values.
  call("ds_list_clear", {l});
  for (int i = 0; i < 20; ++i) call("ds_list_add", {l, "new"});
  ASSERT_EQ(real("ds_list_size", {copy}), static_cast<double>(model.size()));
  for (std::size_t i = 0; i < model.size(); ++i)
    EXPECT_EQ(show(call("ds_list_find_value", {copy, static_cast<int>(i)})), show(model[i])) << i;
  EXPECT_EQ(real("ds_list_size", {l}), 20);
  EXPECT_EQ(text("ds_list_find_value", {l, 19}), "new");
}

}  // namespace
}  // namespace tessaly::datastructures::test
