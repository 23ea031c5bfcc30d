/*
 * Tests the font functions on a runtime with a grid font in slot 0, an empty slot 1 and a fake
 * sprite 0 with three 4 x 3 images. The fixture gives those images consecutive textures, so a
 * glyph's texture can be found from the sprite's first texture plus the image number. Fonts can be
 * queried, added, replaced, deleted and built from the sprite, either proportionally or at fixed
 * width. The tests check glyph metrics, measured text and the drawn glyph corners on the recording
 * device.
 */
#include <gtest/gtest.h>

#include "TextFixture.h"
#include "graphics/CFont.h"

namespace tessaly::graphics::testing {
namespace {

class FontFunctions : public TextFixture {
 protected:
  FontFunctions() {
    // Slot 0 holds the grid font and slot 1 is left empty.
    loadFonts({gridFont(), std::nullopt});
    // Sprite 0: three 4 x 3 images with the origin at (1, 2).
    FakeSprites::Sprite& s = sprites.sprites[0];
    s.view = {3, 4, 3, 1, 2};
    s.images = {FakeSprites::picture({".##.", "....", ".#.."}), FakeSprites::picture({"#...", "#...", "...."}),
                FakeSprites::picture({"....", "....", "...."})};
    const std::vector<std::uint32_t> pixels(12, 0xFFFFFFFF);
    // The three textures are made one after another, so image n's texture is firstTexture + n.
    s.firstTexture = g().textures.fromPixels(4, 3, pixels);
    g().textures.fromPixels(4, 3, pixels);
    g().textures.fromPixels(4, 3, pixels);
    g().sprites = &sprites;
  }
  FakeSprites sprites;
};

TEST_F(FontFunctions, QueriesOfPresentAndAbsentFonts) {
  struct Case {
    const char* function;
    double present, absent;
  };
  for (const Case& c : {Case{"font_exists", 1, 0}, Case{"font_get_size", 12, -1}, Case{"font_get_bold", 0, -1},
                        Case{"font_get_italic", 0, -1}, Case{"font_get_first", 32, -1},
                        Case{"font_get_last", 127, -1}}) {
    EXPECT_EQ(real(c.function, {0}), c.present) << c.function;
    EXPECT_EQ(real(c.function, {1}), c.absent) << c.function;  // the empty slot
    EXPECT_EQ(real(c.function, {-1}), c.absent) << c.function;
    // Index 2 is past the end, since only slots 0 and 1 exist.
    EXPECT_EQ(real(c.function, {2}), c.absent) << c.function;
  }
  EXPECT_EQ(text("font_get_name", {0}), "fnt_0");
  EXPECT_EQ(text("font_name", {1}), "<undefined>");
  EXPECT_EQ(text("font_get_fontname", {0}), "Grid");
  // An absent font gives an empty font name, not "<undefined>", and no message.
  EXPECT_EQ(text("font_get_fontname", {5}), "");
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(FontFunctions, AddedFontsAreAppendedRenderedAndNamedByIndex) {
  // Italic 0.4 counts as false. The first character -5 is clamped to 0 and the last, 300, to 255.
  EXPECT_EQ(real("font_add", {"Arial", 10, 1, 0.4, -5, 300}), 2);
  EXPECT_EQ(text("font_get_name", {2}), "__newfont2");
  EXPECT_EQ(text("font_get_fontname", {2}), "Arial");
  EXPECT_EQ(real("font_get_size", {2}), 10);
  EXPECT_EQ(real("font_get_bold", {2}), 1);
  EXPECT_EQ(real("font_get_italic", {2}), 0);
  EXPECT_EQ(real("font_get_first", {2}), 0);
  EXPECT_EQ(real("font_get_last", {2}), 255);
  EXPECT_TRUE(g().textures.valid(g().fonts.get(2)->texture()));
  // Names of new fonts are constants like any other resource name.
  EXPECT_EQ(rt.resourceNames.lookup("__newfont2"), 2);
}

TEST_F(FontFunctions, ReplacingKeepsTheSlotAndNameAndFreesTheOldTexture) {
  const TextureHandle old = g().textures.handle(g().fonts.get(0)->texture());
  EXPECT_EQ(real("font_replace", {0, "Arial", 14, 0, 1, 32, 127}), 1);
  EXPECT_EQ(device.textures.count(old), 0u);
  EXPECT_EQ(text("font_get_name", {0}), "fnt_0");
  EXPECT_EQ(real("font_get_size", {0}), 14);
  EXPECT_EQ(real("font_get_italic", {0}), 1);
  // The arguments are font, sprite, first character, proportional and separation. The font loses
  // its system font name and starts at 'A'.
  EXPECT_EQ(real("font_replace_sprite", {0, 0, 65, 1, 2}), 1);
  EXPECT_EQ(text("font_get_fontname", {0}), "");
  EXPECT_EQ(real("font_get_first", {0}), 65);
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(FontFunctions, MissingFontsAndSpritesAreReportedAndGiveZero) {
  struct Case {
    const char* function;
    functions::Args args;
    const char* message;
  };
  const Case cases[] = {
      {"font_replace", {1, "Arial", 12, 0, 0, 32, 127}, "Trying to replace non-existing font."},
      {"font_replace_sprite", {7, 0, 32, 1, 0}, "Trying to replace non-existing font."},
      {"font_replace_sprite", {0, 9, 32, 1, 0}, "Trying to replace font from non-existing sprite."},
      {"font_add_sprite", {9, 32, 1, 0}, "Trying to create font from non-existing sprite."},
      {"font_delete", {1}, "Trying to delete non-existing font."},
  };
  // The error list is cleared before each case, so each call must add exactly one message.
  for (const Case& c : cases) {
    errors.messages.clear();
    EXPECT_EQ(real(c.function, c.args), 0) << c.function;
    EXPECT_EQ(errors.messages, std::vector<std::string>{c.message}) << c.function;
  }
  EXPECT_EQ(g().fonts.count(), 2);  // nothing was appended
  // The failed replace_sprite left font 0 starting at 32.
  EXPECT_EQ(real("font_get_first", {0}), 32);
}

TEST_F(FontFunctions, DeletingEmptiesTheSlotAndItsNameAndTextFallsBackToTheDefaultFont) {
  call("draw_set_font", {0});
  EXPECT_EQ(real("string_height", {"a"}), 20);
  // The grid font measures 20 high before it is deleted, so a different height afterwards shows
  // the fallback.
  EXPECT_EQ(real("font_delete", {0}), 1);
  EXPECT_EQ(real("font_exists", {0}), 0);
  EXPECT_EQ(text("font_get_name", {0}), "<undefined>");
  EXPECT_EQ(rt.resourceNames.lookup("fnt_0"), std::nullopt);
  // The deleted font was current: the default Arial 12 measures now, as draw_set_font(-1) would.
  const double arialHeight = real("string_height", {"a"});
  EXPECT_GE(arialHeight, 16);
  EXPECT_LE(arialHeight, 20);
  call("draw_set_font", {0});
  // Selecting the deleted slot falls back to -1.
  EXPECT_EQ(g().text.font, -1);
}

TEST_F(FontFunctions, ProportionalSpriteFontsMeasureTheVisiblePixelsOfEachImage) {
  // Proportional with separation 2, starting at 'A': the sprite's three images become 'A' to 'C'.
  ASSERT_EQ(real("font_add_sprite", {0, 65, 1, 2}), 2);
  EXPECT_EQ(real("font_get_first", {2}), 65);
  EXPECT_EQ(real("font_get_last", {2}), 67);
  const CFont& font = *g().fonts.get(2);
  // 'A' shows columns 1..2, 'B' column 0, 'C' nothing: each advances by that width + 2.
  EXPECT_EQ(font.glyph('A'), (format::GlyphMetrics{1, 0, 2, 3, 4, -1}));
  EXPECT_EQ(font.glyph('B'), (format::GlyphMetrics{0, 0, 1, 3, 3, 0}));
  EXPECT_EQ(font.glyph('C'), (format::GlyphMetrics{0, 0, 0, 3, 2, 0}));
  call("draw_set_font", {2});
  // The advances are 4 + 3 + 2 = 9.
  EXPECT_EQ(real("string_width", {"ABC"}), 9);
  // '#' starts a new line, so two 3-pixel lines give 6.
  EXPECT_EQ(real("string_height", {"A#B"}), 6);

  // Each glyph is its image drawn at the pen plus its offset, honouring the sprite's origin...
  call("draw_text", {100, 50, "AB"});
  // Each glyph is a separate draw. The second one uses image 1's texture.
  ASSERT_EQ(device.draws.size(), 2u);
  EXPECT_EQ(device.draws[1].texture, g().textures.handle(sprites.sprites[0].firstTexture + 1));
  // Pen x minus the origin's 1, plus the glyph offset, minus 0.5: 'A' is 100 - 1 - 1 - 0.5 and 'B'
  // is 100 + 4 - 1 - 0.5. Y is 50 - 2 - 0.5.
  EXPECT_EQ(takeCorners(), (std::vector<std::pair<float, float>>{{97.5f, 47.5f}, {102.5f, 47.5f}}));
  // ...except in the colour variants, which draw the image from its top-left corner.
  call("draw_text_color", {100, 50, "A", 0, 0, 0, 0, 1});
  // Without the origin: 100 - 1 - 0.5 and 50 - 0.5.
  EXPECT_EQ(takeCorners(), (std::vector<std::pair<float, float>>{{98.5f, 49.5f}}));
}

TEST_F(FontFunctions, FixedWidthSpriteFontsUseTheWholeImage) {
  // Fixed width with separation -1: each glyph is the whole 4-pixel image and advances 4 - 1 = 3.
  ASSERT_EQ(real("font_add_sprite", {0, 250, 0, -1}), 2);
  EXPECT_EQ(real("font_get_last", {2}), 252);
  EXPECT_EQ(g().fonts.get(2)->glyph(251), (format::GlyphMetrics{0, 0, 4, 3, 3, 0}));
  // A sprite font has no texture of its own and draws with the sprite's image textures.
  EXPECT_EQ(g().fonts.get(2)->texture(), -1);
  // A first character past the end is clamped, leaving room for one image only.
  ASSERT_EQ(real("font_add_sprite", {0, 400, 0, 0}), 3);
  EXPECT_EQ(real("font_get_first", {3}), 255);
  EXPECT_EQ(real("font_get_last", {3}), 255);
}

}  // namespace
}  // namespace tessaly::graphics::testing
