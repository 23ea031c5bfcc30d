/*
 * Registers the drag-and-drop drawing actions as built-in functions. Each handler reads its
 * arguments by position from the Call and adds the relative base from relativeBaseX/relativeBaseY
 * to coordinates. It then draws through the graphics layer in the draw state's colour, or in
 * colour arguments passed through that state's withAlpha. registerDrawActions hands the kFunctions
 * table of names, handlers and argument counts to the registry.
 */
#include <array>

#include "graphics/DrawArguments.h"
#include "graphics/Graphics.h"
#include "graphics/ResourceDrawing.h"
#include "graphics/ScreenSave.h"
#include "graphics/Shapes.h"
#include "script/ErrorReport.h"
#include "runtime/Runtime.h"
#include "world/Conversions.h"
#include "world/RelativeActions.h"
#include "world/World.h"
#include "world/WorldFunctions.h"

namespace tessaly::world {

namespace {

using graphics::Corners;
using script::Call;
using script::RValue;

// Reads four reals from `first` on as x1, y1, x2, y2 and shifts both x values by the base x and
// both y values by the base y; base (100, 50) with arguments 0, 0, 10, 10 gives 100, 50, 110, 60.
Corners cornersAt(const Call& call, int first) {
  const double x = relativeBaseX(call), y = relativeBaseY(call);
  return {argReal(call, first) + x, argReal(call, first + 1) + y, argReal(call, first + 2) + x,
          argReal(call, first + 3) + y};
}

// Argument i, truncated to an integer colour code, passed through the draw state's withAlpha.
std::uint32_t colourAt(const Call& call, int i) {
  return graphics::graphics(call.rt).drawState.withAlpha(script::toInt64(argReal(call, i)));
}

void action_draw_sprite(Call& call, RValue&) {
  graphics::Graphics& g = graphics::graphics(call.rt);
  // Argument 0 picks the sprite; argument 3, passed through imageOf with the calling instance,
  // picks the image.
  const auto source = graphics::spriteSource(g, script::toInt64(argReal(call, 0)),
                                             graphics::imageOf(call.self, script::toInt64(argReal(call, 3))));
  // A missing sprite is reported through ReportActionError and nothing is drawn.
  if (!source) return script::ReportActionError(call.rt, "Trying to draw a non-existing sprite.", false);
  graphics::drawWhole(g, *source, argReal(call, 1) + relativeBaseX(call), argReal(call, 2) + relativeBaseY(call));
}

void action_draw_background(Call& call, RValue&) {
  graphics::Graphics& g = graphics::graphics(call.rt);
  const auto source = graphics::backgroundSource(g, script::toInt64(argReal(call, 0)));
  if (!source) return script::ReportActionError(call.rt, "Trying to draw a non-existing background.", false);
  const double x = argReal(call, 1) + relativeBaseX(call), y = argReal(call, 2) + relativeBaseY(call);
  // A set argument 3 tiles the background over the room at scale 1 in opaque white instead of
  // drawing one copy at (x, y).
  if (argFlag(call, 3))
    graphics::drawTiledOverRoom(g, *source, x, y, 1, 1, graphics::kOpaqueWhite);
  else
    graphics::drawWhole(g, *source, x, y);
}

void action_draw_rectangle(Call& call, RValue&) {
  const std::uint32_t c = graphics::graphics(call.rt).drawState.colour;
  graphics::drawRectangle(graphics::graphics(call.rt), cornersAt(call, 0), {c, c, c, c}, argFlag(call, 4));
}

// Filled rectangles shaded from the first colour on the left (top) to the second on the right (bottom).
void action_draw_gradient_hor(Call& call, RValue&) {
  const std::uint32_t left = colourAt(call, 4), right = colourAt(call, 5);
  // Colours are listed left, right, right, left; the vertical version below lists top, top,
  // bottom, bottom.
  graphics::drawRectangle(graphics::graphics(call.rt), cornersAt(call, 0), {left, right, right, left}, false);
}
void action_draw_gradient_vert(Call& call, RValue&) {
  const std::uint32_t top = colourAt(call, 4), bottom = colourAt(call, 5);
  graphics::drawRectangle(graphics::graphics(call.rt), cornersAt(call, 0), {top, top, bottom, bottom}, false);
}

void action_draw_ellipse(Call& call, RValue&) {
  const std::uint32_t c = graphics::graphics(call.rt).drawState.colour;
  graphics::drawEllipse(graphics::graphics(call.rt), cornersAt(call, 0), c, c, argFlag(call, 4));
}
void action_draw_ellipse_gradient(Call& call, RValue&) {
  graphics::drawEllipse(graphics::graphics(call.rt), cornersAt(call, 0), colourAt(call, 4), colourAt(call, 5),
                        false);
}

void action_draw_line(Call& call, RValue&) {
  const std::uint32_t c = graphics::graphics(call.rt).drawState.colour;
  graphics::drawLine(graphics::graphics(call.rt), cornersAt(call, 0), c, c);
}
void action_draw_arrow(Call& call, RValue&) {
  graphics::Graphics& g = graphics::graphics(call.rt);
  // Argument 4 goes to drawArrow after the corners; the arrow takes the draw state's current
  // colour.
  graphics::drawArrow(g, cornersAt(call, 0), argReal(call, 4), g.drawState.colour);
}

void action_color(Call& call, RValue&) {
  graphics::graphics(call.rt).drawState.setColour(script::toInt64(argReal(call, 0)));
}

void action_draw_life_images(Call& call, RValue&) {
  graphics::Graphics& g = graphics::graphics(call.rt);
  const std::int64_t sprite = script::toInt64(argReal(call, 2));
  const auto source = graphics::spriteSource(g, sprite, 0);
  // Unlike action_draw_sprite, a missing sprite here is passed over without an error report.
  if (!source) return;
  const double x = argReal(call, 0) + relativeBaseX(call), y = argReal(call, 1) + relativeBaseY(call);
  // Copies sit one sprite width apart from (x, y). Three lives with a 32-wide sprite draw at x,
  // x+32 and x+64; zero or negative lives draw nothing.
  const double step = g.sprites->sprite(static_cast<std::int32_t>(sprite))->width;
  for (std::int32_t i = 0; i < world(call.rt).lives; ++i) graphics::drawWhole(g, *source, x + i * step, y);
}

// The colour codes of the health action, from code 2 of the back and code 3 of the bar on.
constexpr std::array<std::int64_t, 15> kHealthColours = {8421504, 12632256, 16777215, 128,      32768,
                                                         32896,   8388608,  8388736,  8421376,  255,
                                                         65280,   65535,    16711680, 16711935, 16776960};

void action_draw_health(Call& call, RValue&) {
  graphics::Healthbar bar;
  bar.box = cornersAt(call, 0);
  bar.amount = world(call.rt).health;
  bar.showBorder = true;
  const std::int32_t back = argInt(call, 4);
  bar.showBack = back != 0;
  // Codes 2 to 16 index kHealthColours. Code 0 hides the back; 1 and other out-of-range codes show
  // it in the Healthbar's own back colour.
  if (back >= 2 && back < 2 + static_cast<std::int32_t>(kHealthColours.size()))
    bar.backColour = kHealthColours[static_cast<std::size_t>(back - 2)];
  const std::int32_t code = argInt(call, 5);
  // Code 0 gives three colours and 1 black, grey and white. Codes 3 to 17 use one table colour
  // throughout, e.g. 5 gives index 2, 16777215. Code 2 and others keep the Healthbar's own
  // colours.
  if (code == 0) {
    bar.barColours = {255, 65535, 65280};  // red, yellow, green
  } else if (code == 1) {
    bar.barColours = {0, 8421504, 16777215};
  } else if (code >= 3 && code < 3 + static_cast<std::int32_t>(kHealthColours.size())) {
    const std::int64_t c = kHealthColours[static_cast<std::size_t>(code - 3)];
    bar.barColours = {c, c, c};
  }
  graphics::drawHealthbar(graphics::graphics(call.rt), bar);
}

void action_snapshot(Call& call, RValue&) {
  // Argument 0's text is handed to saveScreen.
  graphics::saveScreen(call.rt, argText(call, 0));
}

// Each entry gives the function name, its handler and its argument count.
constexpr script::FunctionSpec kFunctions[] = {
    {"action_draw_sprite", action_draw_sprite, 4},
    {"action_draw_background", action_draw_background, 4},
    {"action_draw_rectangle", action_draw_rectangle, 5},
    {"action_draw_gradient_hor", action_draw_gradient_hor, 6},
    {"action_draw_gradient_vert", action_draw_gradient_vert, 6},
    {"action_draw_ellipse", action_draw_ellipse, 5},
    {"action_draw_ellipse_gradient", action_draw_ellipse_gradient, 6},
    {"action_draw_line", action_draw_line, 4},
    {"action_draw_arrow", action_draw_arrow, 5},
    {"action_color", action_color, 1},
    {"action_draw_life_images", action_draw_life_images, 3},
    {"action_draw_health", action_draw_health, 6},
    {"action_snapshot", action_snapshot, 1},
};

}  // namespace

void registerDrawActions(script::FunctionRegistry& registry) {
  registry.registerFamily(kFunctions);
}

}  // namespace tessaly::world
