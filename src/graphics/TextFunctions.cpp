/*
 * Implements the script functions that select the font and alignment, measure text, and draw it.
 * Every draw_text variant reads its arguments into a TextRun in one fixed order and passes it to
 * drawText. The measuring functions use the same line splitting that drawing uses. The table pairs
 * each name with its handler and the number of arguments it reads. registerTextFunctions registers
 * the font family before this one.
 */
#include "graphics/TextArguments.h"
#include "graphics/TextDrawing.h"
#include "graphics/TextFamilies.h"
#include "graphics/TextLayout.h"

namespace tessaly::graphics {

namespace {

using script::realArg;
using script::Call;
using script::RValue;

void draw_set_font(Call& call, RValue&) { selectFont(graphicsOf(call), intArg(call, 0)); }
// Alignments are stored as given; drawing treats values other than 1 and 2 as 0.
void draw_set_halign(Call& call, RValue&) { graphicsOf(call).text.halign = intArg(call, 0); }
void draw_set_valign(Call& call, RValue&) { graphicsOf(call).text.valign = intArg(call, 0); }

// The measuring functions; the _ext ones take the separation and wrap width after the text.
template <bool Ext>
void string_width(Call& call, RValue& result) {
  const CFont& font = currentFont(graphicsOf(call));
  // The width does not depend on line separation, so the _ext form reads only the wrap width from
  // argument 2 and skips argument 1.
  result.setReal(static_cast<double>(textWidth(font, drawnText(call, 0), Ext ? intArg(call, 2) : -1)));
}
template <bool Ext>
void string_height(Call& call, RValue& result) {
  const CFont& font = currentFont(graphicsOf(call));
  const std::string text = drawnText(call, 0);
  result.setReal(static_cast<double>(Ext ? textHeight(font, text, intArg(call, 1), intArg(call, 2))
                                         : textHeight(font, text, -1, -1)));
}

// Every draw_text variant: x, y, text, then sep and w (ext), xscale, yscale and angle
// (transformed), four colours and alpha (color), in that order.
template <bool Ext, bool Transformed, bool Coloured>
void draw_text(Call& call, RValue&) {
  TextRun run;
  run.x = realArg(call, 0);
  run.y = realArg(call, 1);
  // Arguments 0 to 2 are x, y and the text, so the optional groups start at index 3.
  int i = 3;
  if (Ext) {
    run.sep = intArg(call, i++);
    run.wrap = intArg(call, i++);
  }
  if (Transformed) {
    run.transformed = true;
    run.xscale = realArg(call, i++);
    run.yscale = realArg(call, i++);
    run.angle = realArg(call, i++);
  }
  if (Coloured) {
    run.coloured = true;
    // The four colours are read as integers in the order the blend expects: top start, top end,
    // bottom end, bottom start.
    for (auto& colour : run.colours) colour = script::toInt64(realArg(call, i++));
    run.alpha = realArg(call, i++);
  }
  // The text is read last but from its fixed position at index 2.
  drawText(graphicsOf(call), run, drawnText(call, 2));
}

// Each count matches the arguments its handler reads: for draw_text_ext_transformed_color, 3 + 2 +
// 3 + 4 colours + 1 alpha = 13.
constexpr script::FunctionSpec kFunctions[] = {
    {"draw_set_font", draw_set_font, 1},
    {"draw_set_halign", draw_set_halign, 1},
    {"draw_set_valign", draw_set_valign, 1},
    {"string_width", string_width<false>, 1},
    {"string_height", string_height<false>, 1},
    {"string_width_ext", string_width<true>, 3},
    {"string_height_ext", string_height<true>, 3},
    {"draw_text", draw_text<false, false, false>, 3},
    {"draw_text_ext", draw_text<true, false, false>, 5},
    {"draw_text_transformed", draw_text<false, true, false>, 6},
    {"draw_text_ext_transformed", draw_text<true, true, false>, 8},
    {"draw_text_color", draw_text<false, false, true>, 8},
    {"draw_text_transformed_color", draw_text<false, true, true>, 11},
    {"draw_text_ext_color", draw_text<true, false, true>, 10},
    {"draw_text_ext_transformed_color", draw_text<true, true, true>, 13},
};

}  // namespace

std::span<const script::FunctionSpec> textFunctions() { return kFunctions; }

void registerTextFunctions(script::FunctionRegistry& registry) {
  // The font family is registered first; swapping the two calls would change every function id.
  registry.registerFamily(fontFunctions());
  registry.registerFamily(textFunctions());
}

}  // namespace tessaly::graphics
