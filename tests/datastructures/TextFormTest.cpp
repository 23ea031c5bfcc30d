/*
 * Tests the hexadecimal text form that each data structure kind writes and reads back. It checks
 * the exact text written for a small list, a write, create and read round trip for six kinds, and
 * that read copies answer queries like their originals. It also checks that malformed text, text
 * of another kind or a non-text argument leaves a structure unchanged. The fixture fills one
 * structure of each kind and builds ds_<kind>_<what> function names from a kind name. Every test
 * works only through the harness calls real, text and call.
 */
#include "DsHarness.h"

namespace tessaly::datastructures::test {
namespace {

class TextFormTest : public DsTest {
 protected:
  // One structure of each kind with some content in it, and its kind's name.
  struct Filled {
    // Spliced into function names by fn, so it must match the kind part of the ds_ functions.
    std::string kind;
    // Handle returned by the kind's create function, passed as the first argument of every later
    // call.
    double id;
  };
  // The content is chosen so a lossy form would show. The stack holds a two-byte text with a zero
  // byte. The queue's head is moved by ten dequeues. The list holds an empty text. The map gets
  // key 1 twice. The grid's far corner and a very large real are set.
  std::vector<Filled> fillOneOfEach() {
    std::vector<Filled> out;
    const double s = real("ds_stack_create");
    for (RValue v : {RValue(1.5), RValue("top"), RValue(std::string_view("\0\xFF", 2))})
      call("ds_stack_push", {s, v});
    out.push_back({"stack", s});
    const double q = real("ds_queue_create");
    for (int v = 0; v < 40; ++v) call("ds_queue_enqueue", {q, v});
    // Dequeuing 10 of the 40 values leaves 10..39, so a read copy must keep where the head is.
    // ReadStructuresBehaveLikeTheOnesWritten expects 10 first and then a size of 29.
    for (int i = 0; i < 10; ++i) call("ds_queue_dequeue", {q});
    out.push_back({"queue", q});
    const double l = real("ds_list_create");
    for (RValue v : {RValue(-0.25), RValue(""), RValue("x")}) call("ds_list_add", {l, v});
    out.push_back({"list", l});
    const double m = real("ds_map_create");
    call("ds_map_add", {m, "b", 2});
    call("ds_map_add", {m, 1, "one"});
    // Adding key 1 a second time; the later test expects find_value of 1 to give "one", so the
    // first value stays.
    call("ds_map_add", {m, 1, "uno"});
    out.push_back({"map", m});
    const double p = real("ds_priority_create");
    call("ds_priority_add", {p, "low", 1});
    call("ds_priority_add", {p, "high", 9});
    out.push_back({"priority", p});
    // Width 3 and height 2, so cell (2, 1) is the last cell and checks that both dimensions
    // survive a read.
    const double g = real("ds_grid_create", {3, 2});
    call("ds_grid_set", {g, 2, 1, "corner"});
    call("ds_grid_set", {g, 1, 0, 1e300});
    out.push_back({"grid", g});
    return out;
  }
  std::string fn(const std::string& kind, const char* what) { return "ds_" + kind + "_" + what; }
  double create(const std::string& kind) {
    // Grid creation takes a size, so the copy starts at 1 by 1, and reading must resize it; the
    // width check of 3 relies on that.
    return kind == "grid" ? real("ds_grid_create", {1, 1}) : real(fn(kind, "create"));
  }
};

TEST_F(TextFormTest, TheStreamFormInHexadecimal) {
  const double l = real("ds_list_create");
  call("ds_list_add", {l, 2.5});
  call("ds_list_add", {l, "A"});
  EXPECT_EQ(text("ds_list_write", {l}),
            "2D010000"
            "02000000"  // kind 301, count
            "00000000"
            "0000000000000440"
            "00000000"  // real 2.5, empty text
            "01000000"
            "0000000000000000"
            "01000000"
            "41");  // string "A", real 0
}

TEST_F(TextFormTest, EveryKindReadsBackWhatItWrote) {
  for (const Filled& f : fillOneOfEach()) {
    const std::string written = text(fn(f.kind, "write"), {f.id});
    const double copy = create(f.kind);
    call(fn(f.kind, "read"), {copy, written.c_str()});
    // Comparing the rewritten text rather than single values catches any field that read drops;
    // the kind is printed on failure.
    EXPECT_EQ(text(fn(f.kind, "write"), {copy}), written) << f.kind;
  }
  EXPECT_TRUE(errors.shown.empty());
}

TEST_F(TextFormTest, ReadStructuresBehaveLikeTheOnesWritten) {
  const std::vector<Filled> all = fillOneOfEach();
  auto copyOf = [&](int i) {
    const double copy = create(all[i].kind);
    call(fn(all[i].kind, "read"), {copy, text(fn(all[i].kind, "write"), {all[i].id}).c_str()});
    return copy;
  };
  // The indices follow the push order in fillOneOfEach: stack, queue, list, map, priority, grid.
  const double s = copyOf(0), q = copyOf(1), l = copyOf(2), m = copyOf(3), p = copyOf(4), g = copyOf(5);
  // Built with an explicit length of 2 so the zero byte is part of the expected value; it is the
  // last value pushed and so on top.
  EXPECT_EQ(text("ds_stack_pop", {s}), std::string("\0\xFF", 2));
  EXPECT_EQ(real("ds_queue_dequeue", {q}), 10);
  EXPECT_EQ(real("ds_queue_size", {q}), 29);
  EXPECT_EQ(text("ds_list_find_value", {l, 2}), "x");
  EXPECT_EQ(text("ds_map_find_value", {m, 1}), "one");
  EXPECT_EQ(text("ds_priority_find_max", {p}), "high");
  EXPECT_EQ(text("ds_grid_get", {g, 2, 1}), "corner");
  EXPECT_EQ(real("ds_grid_width", {g}), 3);
}

TEST_F(TextFormTest, TextThatDoesNotReadLeavesTheStructureAsItWas) {
  const std::vector<Filled> all = fillOneOfEach();
  // The list's own text, used as foreign input for every kind except the list itself.
  const std::string listText = text("ds_list_write", {all[2].id});
  for (const Filled& f : all) {
    const std::string before = text(fn(f.kind, "write"), {f.id});
    // Each entry is derived from the structure's own text, so only the stated defect differs from
    // valid input. The "another kind" entry gives the list the stack's text and every other kind
    // the list's text.
    const std::string bad[] = {
        "",
        "ZZ" + before.substr(2),                                            // not hexadecimal
        before.substr(0, 6) + "G" + before.substr(7),                       // one bad digit
        f.kind == "list" ? text("ds_stack_write", {all[0].id}) : listText,  // another kind
        before.substr(0, before.size() - 2),                                // ends early
        before.substr(0, 8) + "FFFFFF7F" + before.substr(16),               // a count or size far too large
        before.substr(0, 8) + "FFFFFFFF" + before.substr(16),               // a negative one
    };
    for (const std::string& t : bad) {
      call(fn(f.kind, "read"), {f.id, t.c_str()});
      // The first 40 characters of the rejected text go into the failure message to tell the cases
      // apart.
      EXPECT_EQ(text(fn(f.kind, "write"), {f.id}), before) << f.kind << " after " << t.substr(0, 40);
    }
    // A real in place of the text argument must also be ignored without changing the structure.
    call(fn(f.kind, "read"), {f.id, 42});  // not even a text
    EXPECT_EQ(text(fn(f.kind, "write"), {f.id}), before) << f.kind;
  }
  EXPECT_TRUE(errors.shown.empty());
}

TEST_F(TextFormTest, LowerCaseDigitsAndATrailingSingleDigitAreAccepted) {
  const double l = real("ds_list_create");
  call("ds_list_add", {l, "Hi"});
  std::string t = text("ds_list_write", {l});
  // Lower-cases every hex digit; the cast to unsigned char keeps std::tolower defined for any
  // byte.
  for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const double copy = real("ds_list_create");
  // The appended "F" is a lone half byte at the end; the read must still take the whole list.
  call("ds_list_read", {copy, (t + "F").c_str()});
  EXPECT_EQ(text("ds_list_find_value", {copy, 0}), "Hi");
}

}  // namespace
}  // namespace tessaly::datastructures::test
