/*
 * Draws text line by line in the current font. drawText splits the text with the layout rules,
 * places each line by the horizontal and vertical alignment, and hands it to drawLine, which walks
 * the characters with a pen position and draws each glyph through drawGlyph. A glyph comes from
 * the font's own texture or from one frame of the font's sprite. The colour variants tint each
 * glyph by where it sits across its line, while the plain variants use the current draw colour for
 * every corner.
 */
#include "graphics/TextDrawing.h"

#include <cmath>

#include "graphics/CFont.h"
#include "graphics/Colour.h"
#include "graphics/ColourMath.h"
#include "graphics/Graphics.h"
#include "graphics/Quads.h"
#include "graphics/TextLayout.h"

namespace tessaly::graphics {

namespace {

// The corners of a glyph whose pen position on a line of width `width` is `pen`, its advance `advance`.
QuadColours cornerColours(const TextRun& run, std::int64_t pen, std::int32_t advance, std::int64_t width) {
  // The glyph's left and right edges as fractions of the line width; an empty line (width 0) puts
  // both at 0 and avoids dividing by zero. For example, width 100, pen 25 and advance 10 give 0.25
  // and 0.35.
  const double left = width != 0 ? static_cast<double>(pen) / static_cast<double>(width) : 0.0;
  const double right = width != 0 ? static_cast<double>(pen + advance) / static_cast<double>(width) : 0.0;
  const auto corner = [&run](std::size_t from, std::size_t to, double amount) {
    return deviceColour(mergeColour(run.colours[from], run.colours[to], amount), run.alpha);
  };
  // The top corners blend colour 0 towards colour 1 and the bottom corners colour 3 towards colour
  // 2, given as top at left, top at right, bottom at right, bottom at left, each with the run's
  // alpha.
  return {corner(0, 1, left), corner(0, 1, right), corner(3, 2, right), corner(3, 2, left)};
}

void drawGlyph(Graphics& g, const CFont& font, unsigned char code, QuadPlacement at, const QuadColours& colours,
               bool coloured) {
  // A font without a sprite draws from its own texture, taking the glyph's rectangle within it.
  if (font.sprite() < 0) {
    const auto& glyph = font.glyph(code);
    drawTextureQuad(g, font.texture(), {static_cast<double>(glyph.x), static_cast<double>(glyph.y),
                                        static_cast<double>(glyph.width), static_cast<double>(glyph.height)},
                    at, colours);
    return;
  }
  // A sprite font whose sprite cannot be found draws nothing for this glyph.
  const script::SpriteInfo* view = g.sprites ? g.sprites->sprite(font.sprite()) : nullptr;
  if (!view) return;
  // The colour variants draw sprite glyphs like draw_sprite_general, which ignores the origin.
  if (!coloured) {
    at.xorigin = view->xoffset;
    at.yorigin = view->yoffset;
  }
  // Each character code past the font's first one selects the matching sprite frame, and the whole
  // frame is drawn.
  drawTextureQuad(g, g.sprites->texture(font.sprite(), code - font.first()),
                  {0, 0, static_cast<double>(view->width), static_cast<double>(view->height)}, at, colours);
}

// One line from its start point, the pen moving along (c, -s) by each advance times xscale.
void drawLine(Graphics& g, const CFont& font, std::string_view line, double x, double y, double c, double s,
              const TextRun& run) {
  // The line width is only needed to spread the colours, so plain runs skip measuring it.
  const std::int64_t width = run.coloured ? lineWidth(font, line) : 0;
  const QuadColours plain = QuadColours::all(g.drawState.colour);
  std::int64_t pen = 0;
  for (char ch : line) {
    const auto code = static_cast<unsigned char>(ch);
    const std::int32_t advance = font.advance(code);
    // Characters without a glyph draw nothing but still move the pen by their advance.
    if (font.has(code)) {
      // The glyph's own offset is added to the pen before scaling, so the distance along the
      // baseline grows with xscale.
      const double along = static_cast<double>(pen + font.glyph(code).offset) * run.xscale;
      // The point moves along (c, -s): screen y grows downwards, so a positive angle turns the
      // line counter-clockwise.
      const QuadPlacement at{x + along * c, y - along * s, 0, 0, run.xscale, run.yscale, run.angle};
      drawGlyph(g, font, code, at, run.coloured ? cornerColours(run, pen, advance, width) : plain, run.coloured);
    }
    pen += advance;
  }
}

// Alignment 1 centres and 2 aligns to the right or bottom; any other value counts as left or top.
// The integer halving keeps offsets whole, so a width of 101 shifts by 50.
std::int64_t alignShift(std::int32_t align, std::int64_t whole) {
  if (align == 1) return whole / 2;
  if (align == 2) return whole;
  return 0;
}

double alignFactor(std::int32_t align) {
  if (align == 1) return 0.5;
  if (align == 2) return 1.0;
  return 0.0;
}

}  // namespace

const CFont& currentFont(Graphics& g) { return g.fonts.fontFor(g.text.font, g.textures); }

void drawText(Graphics& g, const TextRun& run, std::string_view text) {
  if (text.empty()) return;
  const CFont& font = currentFont(g);
  const std::vector<std::string> lines = splitLines(font, text, run.wrap);
  const auto count = static_cast<std::int64_t>(lines.size());
  const std::int64_t sep = lineSeparation(font, run.sep);
  if (!run.transformed) {
    double y = run.y - static_cast<double>(alignShift(g.text.valign, count * sep));
    for (const std::string& line : lines) {
      const double x = run.x - static_cast<double>(alignShift(g.text.halign, lineWidth(font, line)));
      drawLine(g, font, line, x, y, 1, 0, run);
      y += static_cast<double>(sep);
    }
    return;
  }
  // The line-to-line direction is (s, c), perpendicular to the baseline (c, -s). The block start
  // moves back along it by the aligned height, rounded to whole pixels.
  const double r = run.angle * M_PI / 180.0;
  const double s = std::sin(r);
  const double c = std::cos(r);
  const double step = static_cast<double>(sep) * run.yscale;
  const double back = static_cast<double>(count) * step * alignFactor(g.text.valign);
  double x = run.x - std::nearbyint(back * s);
  double y = run.y - std::nearbyint(back * c);
  for (const std::string& line : lines) {
    const double shift =
        std::nearbyint(-run.xscale * static_cast<double>(lineWidth(font, line)) * alignFactor(g.text.halign));
    drawLine(g, font, line, x + shift * c, y - shift * s, c, s, run);
    x += step * s;
    y += step * c;
  }
}

}  // namespace tessaly::graphics
