#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace tessaly::graphics {

class CFont;
class Graphics;

// One call of a draw_text function besides its text.
struct TextRun {
  double x = 0;
  double y = 0;
  std::int32_t sep = -1;   // negative: the font's line height
  std::int32_t wrap = -1;  // negative: no wrapping
  bool transformed = false;
  double xscale = 1;
  double yscale = 1;
  double angle = 0;  // degrees, counter-clockwise
  // The colour variants blend game colours across each line: top from the first to the second,
  // bottom from the fourth to the third. The plain variants draw in the current colour.
  bool coloured = false;
  std::array<std::int64_t, 4> colours{};
  double alpha = 1;
};

// The font draw_set_font chose, or the default font.
const CFont& currentFont(Graphics& g);

// Draws the text in the current font with the current alignment. Untransformed text keeps to
// whole-pixel alignment offsets; transformed text turns the lines and glyphs by the angle.
void drawText(Graphics& g, const TextRun& run, std::string_view text);

}  // namespace tessaly::graphics
