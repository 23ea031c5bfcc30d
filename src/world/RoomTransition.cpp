/*
 * Room-change transitions built on two off-screen surfaces. PrepareTransition draws the room being
 * left into oldImage and points drawing at newImage, so the next room's first drawing goes there.
 * RunTransition then shows frames from fraction 0 to 1, using either a built-in effect or a game
 * script, and presents each frame. DropTransition frees the surfaces when no run follows.
 * preparedKind carries the kind from preparation to the run; -1 means none.
 */
#include "world/RoomTransition.h"

#include <algorithm>
#include <array>

#include "graphics/Graphics.h"
#include "runtime/Runtime.h"
#include "script/ErrorReport.h"
#include "script/Interpreter.h"
#include "script/CInstance.h"
#include "world/World.h"

namespace tessaly::world {

namespace {

void freeImages(graphics::Graphics& g) {
  graphics::TransitionState& t = g.transitions;
  graphics::freeSurface(g, t.oldImage);
  graphics::freeSurface(g, t.newImage);
  // -1 marks both pictures as gone, which DropTransition and RunTransition test.
  t.oldImage = t.newImage = -1;
}

// One frame through the game's function: a script called with the two pictures, the size and
// the fraction; a built-in function's id calls nothing.
void userFrame(Runtime& rt, std::int32_t kind, double w, double h, double f) {
  graphics::TransitionState& t = graphics::graphics(rt).transitions;
  const std::int32_t function = t.functions[static_cast<std::size_t>(kind)];
  // Only ids in the script range call anything; the script index is the id minus
  // kScriptFunctionBase.
  if (function < script::kScriptFunctionBase || function >= script::kExtensionFunctionBase) return;
  std::array<script::RValue, script::kMaxArguments> args{};
  args[0].setReal(t.oldImage);
  args[1].setReal(t.newImage);
  args[2].setReal(w);
  args[3].setReal(h);
  args[4].setReal(f);
  CInstance temporary = CInstance::Create(world(rt), 0, 0, 0, 0);  // outside the room, gone afterwards
  script::RValue result;
  const std::string name = t.names[static_cast<std::size_t>(kind)];
  if (!script::CallScript(rt, function - script::kScriptFunctionBase, &temporary, &temporary, result,
                          args.data()))
    script::ShowError(rt, "ERROR in transition function " + name + "\r" + rt.errors.lastError, false);
}

}  // namespace

void PrepareTransition(Runtime& rt) {
  World& w = world(rt);
  graphics::Graphics& g = graphics::graphics(rt);
  graphics::TransitionState& t = g.transitions;
  t.preparedKind = w.transitionKind;
  if (!t.valid(t.preparedKind)) return;
  // The old surface is created inside the condition; without a display or a surface the kind
  // becomes -1 and nothing is captured.
  if (!w.display || (t.oldImage = graphics::createSurface(g, g.regionWidth(), g.regionHeight())) < 0) {
    t.preparedKind = -1;
    return;
  }
  graphics::setSurfaceTarget(g, t.oldImage);
  // Draw events run while the room is captured, whatever change is pending.
  const std::int32_t code = rt.nextRoomCode;
  rt.nextRoomCode = kNextRoomNone;
  w.display->redraw();
  rt.nextRoomCode = code;
  // If the second surface fails, drawing goes back to the screen and both pictures are freed, so
  // the room change shows no transition.
  t.newImage = graphics::createSurface(g, g.regionWidth(), g.regionHeight());
  if (t.newImage < 0) {
    t.preparedKind = -1;
    graphics::resetSurfaceTarget(g);
    freeImages(g);
    return;
  }
  graphics::setSurfaceTarget(g, t.newImage);
}

void RunTransition(Runtime& rt) {
  World& w = world(rt);
  graphics::Graphics& g = graphics::graphics(rt);
  graphics::TransitionState& t = g.transitions;
  // With nothing prepared, or no old picture, the frame already drawn is just presented.
  if (!t.valid(t.preparedKind) || t.oldImage < 0) {
    w.display->present();
    return;
  }
  const std::int32_t kind = t.preparedKind;
  // The kind is cleared first, so a later DropTransition finds nothing pending.
  t.preparedKind = -1;
  graphics::resetSurfaceTarget(g);
  // At least one step. The loop runs steps + 1 frames: with 4 steps the fractions are 0, 0.25,
  // 0.5, 0.75 and 1.
  const std::int32_t steps = std::max(1, w.transitionSteps);
  for (std::int32_t count = 0; count <= steps; ++count) {
    const double f = static_cast<double>(count) / steps;
    if (t.userDefined(kind))
      userFrame(rt, kind, g.regionWidth(), g.regionHeight(), f);
    else
      graphics::DrawTransitionFrame(g, kind, t.oldImage, t.newImage, f, steps);
    g.display.waitVerticalBlank();
    w.display->present();
  }
  freeImages(g);
}

void DropTransition(Runtime& rt) {
  graphics::Graphics& g = graphics::graphics(rt);
  g.transitions.preparedKind = -1;
  // With no pictures allocated only the kind is cleared and the drawing target is left alone.
  if (g.transitions.oldImage < 0 && g.transitions.newImage < 0) return;
  graphics::resetSurfaceTarget(g);
  freeImages(g);
}

}  // namespace tessaly::world
