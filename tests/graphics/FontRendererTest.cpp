/*
 * Tests that rendering a font face gives a record with the expected advances and heights. They
 * also check that the alpha texture is packed with cells one pixel apart, that the character range
 * is clamped, and that impossible sizes give an empty result. renderFont renders each face with
 * its own FontRenderer, and coverage reads one alpha byte from the packed texture.
 */
#include "graphics/FontRenderer.h"

#include <gtest/gtest.h>

#include "graphics/CFont.h"

namespace tessaly::graphics {
namespace {

format::FontRecord renderFont(const FontFace& face) {
  FontRenderer renderer;
  return renderer.render(face);
}

// Alpha is row-major with textureWidth bytes per row, so (x, y) sits at y * textureWidth + x. The
// product is computed in size_t.
std::uint8_t coverage(const format::FontRecord& f, std::int32_t x, std::int32_t y) {
  return f.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(f.textureWidth) + static_cast<std::size_t>(x)];
}

// Arial is matched by a face with Arial's metrics, so the advances are those games were made with.
TEST(FontRenderer, ArialTwelveHasTheMetricsGamesWereMadeWith) {
  const format::FontRecord f = renderFont({"Arial", 12, false, false, 32, 127});
  EXPECT_EQ(f.face, "Arial");
  EXPECT_EQ(f.first, 32);
  EXPECT_EQ(f.last, 127);
  EXPECT_EQ(f.glyphs['A'].advance, 11);
  EXPECT_EQ(f.glyphs['W'].advance, 15);
  EXPECT_EQ(f.glyphs[' '].advance, 4);
  EXPECT_EQ(f.glyphs['i'].advance, 4);
  EXPECT_EQ(f.glyphs[' '].height, 18);
  EXPECT_EQ(CFont(f).lineHeight(), 18);
  // Characters outside first..last keep default metrics: 31 is just below the range and 128 just
  // above it.
  EXPECT_EQ(f.glyphs[31], format::GlyphMetrics{});
  EXPECT_EQ(f.glyphs[128], format::GlyphMetrics{});
}

TEST(FontRenderer, CellsSitOnePixelApartInAPowerOfTwoImageAtLeastAsWideAsHigh) {
  for (const FontFace& face : {FontFace{"Arial", 12, false, false, 32, 127}, FontFace{"Arial", 40, true, true, 0, 255},
                               FontFace{"Times New Roman", 8, false, false, 65, 70}}) {
    const format::FontRecord f = renderFont(face);
    SCOPED_TRACE(face.name + " " + std::to_string(face.size));
    EXPECT_GE(f.textureWidth, 128);
    // x & (x - 1) clears the lowest set bit, so it is zero only for powers of two, for example 128
    // & 127 == 0.
    EXPECT_EQ(f.textureWidth & (f.textureWidth - 1), 0);
    EXPECT_GE(f.textureWidth, f.textureHeight);
    ASSERT_EQ(f.alpha.size(), static_cast<std::size_t>(f.textureWidth) * static_cast<std::size_t>(f.textureHeight));
    // The first character's height serves as the cell height for every row.
    const std::int32_t h = f.glyphs[static_cast<std::size_t>(f.first)].height;
    for (std::int32_t c = f.first; c < f.last; ++c) {
      const auto& g = f.glyphs[static_cast<std::size_t>(c)];
      const auto& next = f.glyphs[static_cast<std::size_t>(c + 1)];
      EXPECT_LE(g.x + g.width, f.textureWidth) << c;
      EXPECT_LE(g.y + h, f.textureHeight) << c;
      // The next cell follows one pixel on, or starts the next row h + 1 lower.
      if (next.y == g.y)
        EXPECT_EQ(next.x, g.x + g.width + 1) << c;
      else
        EXPECT_EQ(std::make_pair(next.x, next.y), std::make_pair(0, g.y + h + 1)) << c;
      // The cell's last column and the pixel between cells stay empty.
      for (std::int32_t y = g.y; y < g.y + h; ++y) EXPECT_EQ(coverage(f, g.x + g.width - 1, y), 0) << c;
    }
    // 'A' lies in all three ranges (65 is inside 65..70), and at least one of its pixels must
    // reach full coverage.
    const auto& a = f.glyphs['A'];
    std::uint8_t most = 0;
    for (std::int32_t y = a.y; y < a.y + h; ++y)
      for (std::int32_t x = a.x; x < a.x + a.width; ++x) most = std::max(most, coverage(f, x, y));
    EXPECT_EQ(most, 255);
  }
}

TEST(FontRenderer, TheRangeIsClampedAndAbsurdSizesGiveAFontWithoutGlyphs) {
  // A range of -10..400 clamps to 0..255, and an empty name still yields drawn glyphs.
  const format::FontRecord wide = renderFont({"", 6, false, false, -10, 400});
  EXPECT_EQ(wide.first, 0);
  EXPECT_EQ(wide.last, 255);
  EXPECT_GT(wide.glyphs[255].advance, 0);
  // Setting the third field widens 'n' compared with the same face without it.
  EXPECT_GT(renderFont({"Arial", 12, true, false, 32, 127}).glyphs['n'].advance,
            renderFont({"Arial", 12, false, false, 32, 127}).glyphs['n'].advance);
  // A size of a million keeps its size field but gets no texture, and CFont then reads an advance
  // of 0.
  const format::FontRecord huge = renderFont({"Arial", 1000000, false, false, 32, 127});
  EXPECT_EQ(huge.size, 1000000);
  EXPECT_EQ(huge.textureWidth, 0);
  EXPECT_TRUE(huge.alpha.empty());
  EXPECT_EQ(CFont(huge).advance('a'), 0);
  // When first is above last, no glyph gets metrics.
  const format::FontRecord empty = renderFont({"Arial", 12, false, false, 100, 50});
  EXPECT_EQ(empty.glyphs[100], format::GlyphMetrics{});
}

}  // namespace
}  // namespace tessaly::graphics
