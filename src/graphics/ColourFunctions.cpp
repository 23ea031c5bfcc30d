/*
 * Implements the script functions for drawing colour, colour arithmetic, blend modes, circle
 * precision and screen clearing. Each is a handler that reads its arguments from the call and,
 * where it returns something, writes a real into the result. Setters change the draw state or
 * render state of the call's runtime, and the arithmetic goes through ColourMath. kFunctions pairs
 * each script name with its handler and a count equal to the arguments that handler reads, and
 * colourFunctions exposes that table.
 */
#include "graphics/ColourMath.h"
#include "graphics/DrawArguments.h"
#include "graphics/DrawFamilies.h"
#include "runtime/Runtime.h"

namespace tessaly::graphics {

namespace {

using script::Call;
using script::RValue;

std::int64_t channel(std::int64_t colour, int shift) {
  return (static_cast<std::uint64_t>(colour) >> shift) & 0xFF;
}

void draw_set_color(Call& call, RValue&) {
  graphics(call.rt).drawState.setColour(colourArg(call, 0));
}
void draw_set_alpha(Call& call, RValue&) {
  graphics(call.rt).drawState.setAlpha(realArg(call, 0));
}
void draw_get_color(Call& call, RValue& result) {
  // The draw state holds the device word, so it is turned back into game byte order; its alpha
  // byte is not part of the answer.
  result.setReal(static_cast<double>(gameColour(graphics(call.rt).drawState.colour)));
}
void draw_get_alpha(Call& call, RValue& result) {
  result.setReal(graphics(call.rt).drawState.alpha);
}

void make_color(Call& call, RValue& result) {
  const auto part = [&call](int i) { return static_cast<double>(intArg(call, i)); };
  // Red sits in the low byte: (255, 128, 0) gives 255 + 128 x 256 = 33023, which is 0x0080FF.
  result.setReal(part(0) + part(1) * 256 + part(2) * 65536);
}
void make_color_hsv(Call& call, RValue& result) {
  result.setReal(static_cast<double>(makeColourHsv(realArg(call, 0), realArg(call, 1), realArg(call, 2))));
}

// Shift 0 reads red, 8 green and 16 blue, matching the game byte order.
template <int Shift>
void color_get_channel(Call& call, RValue& result) {
  result.setReal(static_cast<double>(channel(colourArg(call, 0), Shift)));
}
template <std::int32_t (*Measure)(std::int64_t)>
void color_get_hsv(Call& call, RValue& result) {
  result.setReal(Measure(colourArg(call, 0)));
}
void merge_color(Call& call, RValue& result) {
  result.setReal(static_cast<double>(mergeColour(colourArg(call, 0), colourArg(call, 1), realArg(call, 2))));
}

// Copies the whole current render state and changes only the two factors, so culling, fog and the
// other fields stay as they were.
void setBlend(Runtime& rt, std::int32_t source, std::int32_t destination) {
  Graphics& g = graphics(rt);
  RenderState state = g.state();
  state.sourceBlend = source;
  state.destinationBlend = destination;
  g.setState(state);
}

void draw_set_blend_mode(Call& call, RValue&) {
  // Factors in the bm_ numbering: 1 zero, 2 one, 4 inverse source colour, 5 source alpha,
  // 6 inverse source alpha. Unknown modes are the normal one.
  switch (intArg(call, 0)) {
    case 1:
      // Source alpha with one adds the source onto what is already there.
      return setBlend(call.rt, 5, 2);
    case 2:
      return setBlend(call.rt, 5, 4);
    case 3:
      // Zero with inverse source colour ignores the source itself and darkens the destination by
      // the source colour.
      return setBlend(call.rt, 1, 4);
    default:
      return setBlend(call.rt, 5, 6);
  }
}
void draw_set_blend_mode_ext(Call& call, RValue&) {
  // The two factors pass through as given, in the same numbering RenderState uses.
  setBlend(call.rt, script::toInt32(realArg(call, 0)), script::toInt32(realArg(call, 1)));
}

void draw_set_circle_precision(Call& call, RValue&) {
  graphics(call.rt).drawState.setCirclePrecision(intArg(call, 0));
}

void clearTo(Runtime& rt, std::int64_t colour, double alpha) {
  // Without a device nothing happens; only colour is cleared and depth is left alone.
  if (Device* device = graphics(rt).device()) device->clear(deviceColour(colour, alpha), true, false);
}
void draw_clear(Call& call, RValue&) {
  // Alpha 1 makes draw_clear always give an opaque background.
  clearTo(call.rt, colourArg(call, 0), 1);
}
void draw_clear_alpha(Call& call, RValue&) {
  clearTo(call.rt, colourArg(call, 0), realArg(call, 1));
}

constexpr script::FunctionSpec kFunctions[] = {
    {"draw_set_color", draw_set_color, 1},
    {"draw_set_alpha", draw_set_alpha, 1},
    {"draw_get_color", draw_get_color, 0},
    {"draw_get_alpha", draw_get_alpha, 0},
    {"make_color", make_color, 3},
    {"make_color_rgb", make_color, 3},
    {"make_color_hsv", make_color_hsv, 3},
    {"color_get_red", color_get_channel<0>, 1},
    {"color_get_green", color_get_channel<8>, 1},
    {"color_get_blue", color_get_channel<16>, 1},
    {"color_get_hue", color_get_hsv<colourHue>, 1},
    {"color_get_saturation", color_get_hsv<colourSaturation>, 1},
    {"color_get_value", color_get_hsv<colourValue>, 1},
    {"merge_color", merge_color, 3},
    {"draw_set_blend_mode", draw_set_blend_mode, 1},
    {"draw_set_blend_mode_ext", draw_set_blend_mode_ext, 2},
    {"draw_set_circle_precision", draw_set_circle_precision, 1},
    {"draw_clear", draw_clear, 1},
    {"draw_clear_alpha", draw_clear_alpha, 2},
};

}  // namespace

std::span<const script::FunctionSpec> colourFunctions() {
  return kFunctions;
}

}  // namespace tessaly::graphics
