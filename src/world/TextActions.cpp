// The text actions: drawing text, and the score and lives this world keeps.
#include "graphics/TextArguments.h"
#include "graphics/TextDrawing.h"
#include "world/RelativeActions.h"
#include "world/World.h"
#include "world/WorldFunctions.h"

namespace tessaly::world {

namespace {

using graphics::drawnText;
using graphics::drawText;
using graphics::graphicsOf;
using graphics::TextRun;
using script::Call;
using script::RValue;

// The x and y arguments at i and i + 1, offsets from self when the action is relative.
TextRun placedRun(const Call& call, int i) {
  TextRun run;
  run.x = realArg(call, i) + relativeBaseX(call);
  run.y = realArg(call, i + 1) + relativeBaseY(call);
  return run;
}

// action_draw_text and action_draw_variable: the text or value, then x and y.
void drawValue(Call& call, RValue&) { drawText(graphicsOf(call), placedRun(call, 1), drawnText(call, 0)); }

void action_draw_text_transformed(Call& call, RValue&) {
  TextRun run = placedRun(call, 1);
  run.transformed = true;
  run.xscale = realArg(call, 3);
  run.yscale = realArg(call, 4);
  run.angle = realArg(call, 5);
  drawText(graphicsOf(call), run, drawnText(call, 0));
}

void action_font(Call& call, RValue&) {
  graphics::selectFont(graphicsOf(call), intArg(call, 0));
  graphicsOf(call).text.halign = intArg(call, 1);
}

// The caption argument followed by the value in decimal.
template <std::int32_t World::*Value>
void drawCaptioned(Call& call, RValue&) {
  const std::int32_t value = call.rt.worldState ? (*call.rt.worldState).*Value : 0;
  drawText(graphicsOf(call), placedRun(call, 0), std::string(script::textArg(call, 2)) + std::to_string(value));
}

constexpr script::FunctionSpec kFunctions[] = {
    {"action_draw_text", drawValue, 3},
    {"action_draw_text_transformed", action_draw_text_transformed, 6},
    {"action_font", action_font, 2},
    {"action_draw_score", drawCaptioned<&World::score>, 3},
    {"action_draw_life", drawCaptioned<&World::lives>, 3},
    {"action_draw_variable", drawValue, 3},
};

}  // namespace

void registerTextActions(script::FunctionRegistry& registry) { registry.registerFamily(kFunctions); }

}  // namespace tessaly::world
