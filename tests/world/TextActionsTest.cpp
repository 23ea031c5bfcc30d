/*
 * Tests the text-drawing actions on a TextFixture that also has the world subsystem, so score and
 * lives come from the world. Each test compares the glyph corners taken from the fixture with the
 * expected positions. The fixture's constructor installs the world, loads one grid font and
 * selects it as font 0.
 */
#include <gtest/gtest.h>

#include "graphics/TextFixture.h"
#include "world/World.h"
#include "world/WorldSubsystem.h"

namespace tessaly::world::testing {
namespace {

using Corners = std::vector<std::pair<float, float>>;

// The text actions draw with the graphics' fonts and the world's score and lives.
class TextActions : public graphics::testing::TextFixture {
 protected:
  TextActions() {
    runtime::install(rt, {&world::kSubsystem});
    loadFonts({graphics::testing::gridFont()});
    call("draw_set_font", {0});
  }
};

TEST_F(TextActions, DrawRelativeToSelfAndSetFontAndAlignment) {
  call("action_font", {0, 2});
  EXPECT_EQ(g().text.halign, 2);
  call("action_draw_variable", {2.25, 100, 50});
  // With halign 2 the text of 2.25 ends at x 100, so its first glyph starts left of it.
  EXPECT_EQ(takeCorners().front(), std::make_pair(59.5f, 49.5f));  // "2.25" right-aligned
  call("action_font", {99, 0});
  // An unknown font index leaves no font selected.
  EXPECT_EQ(g().text.font, -1);

  // Restores font 0, which the call with index 99 cleared.
  call("draw_set_font", {0});
  world(rt).score = 42;
  world(rt).lives = 3;
  script::CInstance self(100001, 0, 10, 20);
  // With argumentRelative set, positions are offset by self's x 10 and y 20. Score at 5,5 draws at
  // 15,25, whose first corner is 14.5,24.5.
  rt.argumentRelative = true;
  auto relative = [&](const char* name, std::array<script::RValue, 16> args) {
    // The argument count is 3 and self acts as both instances.
    script::Call c{rt, &self, &self, 3, args.data()};
    script::RValue result;
    rt.functions.at(rt.functions.find(name)).handler(c, result);
    return takeCorners();
  };
  const Corners score =
      relative("action_draw_score", {script::RValue(5.0), script::RValue(5.0), script::RValue("Score: ")});
  EXPECT_EQ(score.size(), 9u);  // "Score: 42"
  EXPECT_EQ(score.front(), std::make_pair(14.5f, 24.5f));
  EXPECT_EQ(
      relative("action_draw_life", {script::RValue(0.0), script::RValue(0.0), script::RValue("x")}).size(),
      2u);
  const Corners text =
      relative("action_draw_text", {script::RValue("a#a"), script::RValue(1.0), script::RValue(2.0)});
  // # breaks the line, so the two letters start at the same x, one line of 20 apart, at 11,22 and
  // 11,42.
  EXPECT_EQ(text, (Corners{{10.5f, 21.5f}, {10.5f, 41.5f}}));
}

}  // namespace
}  // namespace tessaly::world::testing
