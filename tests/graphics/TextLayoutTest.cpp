#include "graphics/TextLayout.h"

#include <gtest/gtest.h>

#include "TextFixture.h"
#include "graphics/CFont.h"

namespace tessaly::graphics::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(TextLayout, LinesBreakAtHashesAndLineEndsAndWrapByWords) {
  const CFont font(gridFont());
  struct Case {
    const char* text;
    std::int32_t wrap;
    Lines lines;
  };
  const Case cases[] = {
      {"", -1, {""}},
      {"a#b", -1, {"a", "b"}},
      {"a\\#b", -1, {"a#b"}},
      {"a\\\\#b", -1, {"a\\#b"}},  // only the backslash right before the hash goes
      {"a\\b", -1, {"a\\b"}},
      {"a##b#", -1, {"a", "", "b", ""}},
      {"a\r\nb\nc\rd\n\re", -1, {"a", "b", "c", "d", "", "e"}},
      // "aa " and "bb " are 25 each: the first two fill 50 exactly, the third word goes on.
      {"aa bb cc", 50, {"aa bb ", "cc"}},
      {"aa bb cc", 49, {"aa ", "bb cc"}},
      {"abcdefgh xy", 30, {"abcdefgh ", "xy"}},  // a longer word keeps a line of its own
      {"ab-cd", 25, {"ab-", "cd"}},
      {"aa bb", 0, {"aa ", "bb"}},
      {"aa#bb cc##", 30, {"aa", "bb ", "cc", "", ""}},
      {"a b c", -1, {"a b c"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(splitLines(font, c.text, c.wrap), c.lines) << '"' << c.text << "\" at " << c.wrap;
}

TEST(TextLayout, MeasuringGivesAtLeastOnePixelAndCountsSeparations) {
  const CFont font(gridFont());
  EXPECT_EQ(textWidth(font, "", -1), 1);
  EXPECT_EQ(textHeight(font, "", -1, -1), 1);
  EXPECT_EQ(textWidth(font, "ab#iiiii i", -1), 29);
  EXPECT_EQ(textWidth(font, "aa bb cc", 50), 50);
  EXPECT_EQ(textHeight(font, "a", -1, -1), 20);
  EXPECT_EQ(textHeight(font, "a#b#c", -1, -1), 60);
  EXPECT_EQ(textHeight(font, "a#b#c", 7, -1), 34);
  EXPECT_EQ(textHeight(font, "aa bb cc", 5, 30), 30);
}

TEST(TextLayout, CharactersOutsideTheRangeAdvanceLikeTheSpaceOrElseTheFirstCharacter) {
  const CFont withSpace(gridFont(32, 100));
  EXPECT_EQ(lineWidth(withSpace, std::string("\x01\xFF", 2)), 10);
  const CFont withoutSpace(gridFont(105, 110));  // 'i' first
  EXPECT_EQ(lineWidth(withoutSpace, "a z"), 12);
  EXPECT_EQ(withoutSpace.lineHeight(), 20);
  format::FontRecord odd = gridFont();
  odd.first = 300;  // a damaged record: nothing in range, nothing read outside the table
  EXPECT_EQ(CFont(odd).advance('a'), 0);
  EXPECT_EQ(CFont(odd).lineHeight(), 0);
}

}  // namespace
}  // namespace tessaly::graphics::testing
