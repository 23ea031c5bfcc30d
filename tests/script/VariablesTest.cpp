/*
 * Exercises the script variable list and the script harness: how a flat index picks a row and
 * column of an array variable and grows it, how a variable list and the declared globals come back
 * unchanged from their stream form, and how a few language corner cases evaluate.
 */
#include <gtest/gtest.h>

#include "ScriptHarness.h"
#include "script/CVariableList.h"
#include "script/Globals.h"

using tessaly::script::CVariableList;
using tessaly::script::RValue;
using tessaly::script::testing::Harness;

namespace {

TEST(Variables, ArraysGrowRowByRow) {
  CVariableList list;
  // The index is row * 32000 + column, so 96000 is row 3, column 0; writing it creates rows 0 to
  // 3, which is four rows.
  list.SetValue(100000, 3 * 32000, RValue(7.0));  // a[3, 0]
  ASSERT_EQ(list.items().size(), 1u);
  EXPECT_EQ(list.items()[0].rows.size(), 4u);
  RValue v;
  // Index 32000 is row 1, column 0: the row exists because a later row was written, but it holds
  // no cell.
  EXPECT_FALSE(list.GetValue(100000, 32000, v)) << "rows 0 to 2 exist but are empty";
  // Writing column 9 of row 0 fills columns 0 to 8 with 0.0, so column 5 reads 0 while column 10
  // still fails.
  list.SetValue(100000, 9, RValue(1.0));
  EXPECT_TRUE(list.GetValue(100000, 5, v));
  EXPECT_EQ(v, RValue(0.0));
  EXPECT_FALSE(list.GetValue(100000, 10, v));
  list.SetValue(100000, 0, RValue("plain"));
  EXPECT_TRUE(list.GetValue(100000, 0, v));
  EXPECT_EQ(v, RValue("plain"));
}

TEST(Variables, ListsAndGlobalsSurviveTheirStreamForm) {
  CVariableList list;
  list.SetValue(100003, 0, RValue("text"));
  list.SetValue(100001, 2 * 32000 + 5, RValue(-1.5));
  list.SetValue(100001, 7, RValue("x"));
  tessaly::base::CStream s;
  list.SaveToStream(s);
  s.seek(0);
  CVariableList back;
  // The target already holds another variable, and the equality below expects the load to replace
  // the contents rather than merge into them.
  back.SetValue(100009, 0, RValue(1.0));
  back.LoadFromStream(s);
  EXPECT_EQ(back, list);

  tessaly::script::Globals globals;
  globals.DeclareGlobal(100002);
  globals.list().SetValue(100002, 0, RValue(4.0));
  tessaly::base::CStream g;
  globals.SaveGlobals(g);
  g.seek(0);
  tessaly::script::Globals loaded;
  EXPECT_TRUE(loaded.LoadGlobals(g));
  EXPECT_TRUE(loaded.IsDeclaredGlobal(100002));
  EXPECT_EQ(loaded.list(), globals.list());

  tessaly::base::CStream wrong;
  // A lone integer that the loader does not accept as its stamp; the failed load still clears the
  // list.
  wrong.WriteInteger(439);
  wrong.seek(0);
  EXPECT_FALSE(back.LoadFromStream(wrong));
  EXPECT_EQ(back.count(), 0) << "another version leaves the list empty";
}

TEST(Variables, MoreLanguageEdgeCases) {
  Harness h;
  h.addScript("count", "calls += 1");
  EXPECT_EQ(h.run("calls = 0; b = 2; c = 2; a = b = c; trace(a);"
                  "/*/ b = 5; trace(b);"  // the search for the end starts at the slash: "/*/" is whole
                  "if (0 && count()) calls = 9; trace(calls);"
                  "(3).q = 1; trace(variable_local_exists(\"q\"))"),
            "");
  EXPECT_EQ(h.traced, (std::vector<std::string>{"1", "5", "1", "0"}));
  EXPECT_NE(h.run("trace((3).q)").find("Unknown variable q"), std::string::npos);
}

}  // namespace
