/*
 * Checks the string functions of the general set through the fixture. It covers number-to-text and
 * text-to-number conversion, positions and counts, replacing, ASCII-only case and class filters,
 * and repetition. Most tests are tables holding a function name, its arguments and the expected
 * RValue, compared with EXPECT_EQ. Positions in these strings count from 1, and out-of-range
 * positions and counts are expected to clamp or to give empty results.
 */
#include <cmath>
#include <limits>
#include <string>

#include "FunctionFixture.h"

namespace tessaly::functions {
namespace {

using script::RValue;

class StringFunctionsTest : public FunctionFixture {};

TEST_F(StringFunctionsTest, StringOfReals) {
  struct Case {
    double x;
    const char* expected;
  };
  // Whole numbers print without decimals and others with two, rounded half away from zero. A
  // result that rounds to zero loses its minus sign, and infinity or NaN gives ERROR.
  const Case cases[] = {
      {3, "3"},
      {-7, "-7"},
      {-0.0, "0"},
      {1e20, "100000000000000000000"},
      {3.14159, "3.14"},
      {-0.5, "-0.50"},
      {2.5, "2.50"},
      // 1.005 is stored as 1.00499999999999989...: it stays below the half.
      {1.005, "1.00"},
      // 0.125 is exact: the half rounds away from zero, not to even.
      {0.125, "0.13"},
      {-0.125, "-0.13"},
      {0.999, "1.00"},
      {99.999, "100.00"},
      {-0.001, "0.00"},
      {0.005, "0.01"},
      {123456.789, "123456.79"},
      // Ten significant digits: the eleventh decides, the rest are gone.
      {1234567.891234, "1234567.89"},
      {12345678.9876, "12345678.99"},
      {123456789.123, "123456789.10"},
      // More integer digits than the precision: scientific notation.
      {12345678901.5, "1.23456789E10"},
      {std::numeric_limits<double>::infinity(), "ERROR"},
      {std::nan(""), "ERROR"},
  };
  for (const Case& c : cases) EXPECT_EQ(text("string", {c.x}), c.expected) << c.x;
}

TEST_F(StringFunctionsTest, StringFormat) {
  struct Case {
    RValue x;
    double total, decimals;
    const char* expected;
  };
  // total is a minimum width, padded with spaces on the left and never truncated. A negative
  // decimals count acts as 0, and 20 decimals show the stored binary value's digits. A string
  // passes through unchanged, and a width of 3e9 gives ERROR.
  const Case cases[] = {
      {3.14159, 8, 3, "   3.142"},
      {2, 0, 0, "2"},
      {-1.5, 6, 1, "  -1.5"},
      {0.125, 0, 2, "0.13"},
      {1234.5, 2, 0, "1235"},
      {3.7, 0, -1, "4"},
      {1.0 / 3, 0, 20, "0.333333333333333315"},
      {"text", 10, 2, "text"},
      {1, 3e9, 0, "ERROR"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text("string_format", {c.x, c.total, c.decimals}), c.expected) << c.expected;
}

TEST_F(StringFunctionsTest, RealOfText) {
  struct Case {
    const char* text;
    double expected;
    bool error;
  };
  // Empty and whitespace-only text read as 0 without error, surrounding whitespace is skipped, and
  // underflow to 0 is accepted. Any other text that does not parse, such as hex, inf, nan, a
  // comma, a trailing letter or an overflow, gives 0 and one error message.
  const Case cases[] = {
      {"", 0, false},      {" \t\r\n", 0, false}, {"12.5", 12.5, false}, {"  -3e2 ", -300, false},
      {"+.5", 0.5, false}, {"5.", 5, false},      {"1E-2", 0.01, false}, {"1e-999", 0, false},
      {"abc", 0, true},    {"1,5", 0, true},      {"inf", 0, true},      {"nan", 0, true},
      {"0x10", 0, true},   {"1e", 0, true},       {".", 0, true},        {"- 5", 0, true},
      {"1e999", 0, true},  {"12abc", 0, true},
  };
  for (const Case& c : cases) {
    errors.messages.clear();
    EXPECT_EQ(real("real", {c.text}), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(errors.messages,
              c.error ? std::vector<std::string>{"Error in function real()."} : std::vector<std::string>{})
        << '"' << c.text << '"';
  }
  // A real passed to real comes back as it is.
  EXPECT_EQ(real("real", {7.25}), 7.25);
}

TEST_F(StringFunctionsTest, StringOfAStringIsTheSameString) {
  const RValue s("shared");
  // Equal data pointers show that string returns the argument's own text buffer.
  EXPECT_EQ(call("string", {s}).str.data(), s.str.data());
}

TEST_F(StringFunctionsTest, ChrAndOrd) {
  EXPECT_EQ(text("chr", {65}), "A");
  // chr keeps the code modulo 256, so 321 gives the same byte as 65, and 65.5 rounds up to 66.
  EXPECT_EQ(text("chr", {321}), "A");
  EXPECT_EQ(text("chr", {65.5}), "B");
  // Code 0 gives a one-byte string holding NUL, not an empty string.
  EXPECT_EQ(text("chr", {0}), std::string(1, '\0'));
  EXPECT_EQ(real("ord", {""}), 0);
  // ord reads the first byte as unsigned, giving 233 rather than a negative value; an empty string
  // gives 0.
  EXPECT_EQ(real("ord", {"\xE9t\xE9"}), 233);
}

TEST_F(StringFunctionsTest, PositionsAndCounts) {
  struct Case {
    const char* name;
    Args args;
    RValue expected;
  };
  // string_copy clamps a start below 1 and a count that runs past the end. string_delete does
  // nothing for a start of 0. Fractional arguments round, so 1.5 and 2.5 both become 2, and
  // copying 2 characters from position 2 gives "el".
  const Case cases[] = {
      {"string_copy", {"hello", 0, 2}, "he"},
      {"string_copy", {"hello", -5, 3}, "hel"},
      {"string_copy", {"hello", 2, 100}, "ello"},
      {"string_copy", {"hello", 6, 1}, ""},
      {"string_copy", {"hello", 2, 0}, ""},
      {"string_copy", {"hello", 2, -1}, ""},
      {"string_copy", {"hello", 1.5, 2.5}, "el"},
      {"string_char_at", {"hello", 5}, "o"},
      {"string_char_at", {"hello", 0}, "h"},
      {"string_char_at", {"hello", 6}, ""},
      {"string_delete", {"hello", 10, 2}, "hello"},
      {"string_delete", {"hello", 0, 2}, "hello"},
      {"string_delete", {"hello", 2, 2}, "hlo"},
      {"string_delete", {"hello", 4, 100}, "hel"},
      {"string_delete", {"hello", 1, 0}, "hello"},
      {"string_insert", {"XY", "hello", 3}, "heXYllo"},
      {"string_insert", {"XY", "hello", 0}, "XYhello"},
      {"string_insert", {"XY", "hello", 6}, "helloXY"},
      {"string_insert", {"XY", "hello", 99}, "helloXY"},
      {"string_pos", {"l", "hello"}, 3.0},
      {"string_pos", {"lo", "hello"}, 4.0},
      {"string_pos", {"z", "hello"}, 0.0},
      {"string_pos", {"", "hello"}, 0.0},
      {"string_length", {"hello"}, 5.0},
      {"string_count", {"aa", "aaaa"}, 2.0},
      {"string_count", {"aa", "aaa"}, 1.0},
      {"string_count", {"", "abc"}, 0.0},
  };
  // string_pos and string_count return 0 for an empty substring. string_count counts matches
  // without overlap, so "aaaa" holds "aa" twice.
  for (const Case& c : cases)
    EXPECT_EQ(call(c.name, c.args), c.expected) << c.name << " -> " << c.expected.str.view();
}

TEST_F(StringFunctionsTest, Replacing) {
  struct Case {
    const char* name;
    const char *str, *sub, *with, *expected;
  };
  // Matches are replaced left to right without overlap, and the inserted text is not searched
  // again, so replacing "a" with "aa" in "aaa" doubles it. Matching is case-sensitive, an empty
  // search string changes nothing, and string_replace replaces only the first match.
  const Case cases[] = {
      {"string_replace_all", "aaaa", "aa", "b", "bb"},
      {"string_replace_all", "aaa", "aa", "b", "ba"},
      {"string_replace_all", "banana", "an", "AN", "bANANa"},
      {"string_replace_all", "aaa", "a", "aa", "aaaaaa"},
      {"string_replace_all", "abc", "", "x", "abc"},
      {"string_replace_all", "abc", "B", "x", "abc"},
      {"string_replace", "banana", "an", "", "bana"},
      {"string_replace", "banana", "na", "NA", "baNAna"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text(c.name, {c.str, c.sub, c.with}), c.expected) << c.name << " " << c.str;
}

TEST_F(StringFunctionsTest, CaseAndCharacterClassesTouchOnlyAscii) {
  // Only ASCII letters change case or count as letters and digits; bytes above 127 are kept by the
  // case functions and dropped by the filters.
  EXPECT_EQ(text("string_upper", {"ab\xE9z1"}), "AB\xE9Z1");
  EXPECT_EQ(text("string_lower", {"AB\xC9Z1"}), "ab\xC9z1");
  EXPECT_EQ(text("string_letters", {"a1-B2 \xE9z"}), "aBz");
  EXPECT_EQ(text("string_digits", {"a1-B2 \xB2z"}), "12");
  EXPECT_EQ(text("string_lettersdigits", {"a1-B2 z"}), "a1B2z");
}

TEST_F(StringFunctionsTest, Repeat) {
  EXPECT_EQ(text("string_repeat", {"ab", 3}), "ababab");
  // A count of 2.5 repeats twice, and zero or negative counts give an empty string.
  EXPECT_EQ(text("string_repeat", {"ab", 2.5}), "abab");
  EXPECT_EQ(text("string_repeat", {"ab", 0}), "");
  EXPECT_EQ(text("string_repeat", {"ab", -1}), "");
  // No string could hold the result: nothing, rather than a failure of the caller.
  EXPECT_EQ(text("string_repeat", {"ab", 1e10}), "");
}

}  // namespace
}  // namespace tessaly::functions
