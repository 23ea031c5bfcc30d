/*
 * Registers two script functions: a forced redraw, and the cursor action that stores a cursor
 * sprite and sets the display cursor.
 */
#include "graphics/Graphics.h"
#include "runtime/Runtime.h"
#include "world/Conversions.h"
#include "world/World.h"
#include "world/WorldFunctions.h"

namespace tessaly::world {

namespace {

using script::Call;
using script::RValue;

constexpr int kDefaultCursor = 0;
constexpr int kNoCursor = -1;

void action_set_cursor(Call& call, RValue&) {
  world(call.rt).cursorSprite = argInt(call, 0);
  // A true flag keeps the default cursor (0); a false flag hides it (-1).
  graphics::graphics(call.rt).display.setCursor(argFlag(call, 1) ? kDefaultCursor : kNoCursor);
}

constexpr script::FunctionSpec kScreenFunctions[] = {
    {"screen_redraw", screen_redraw, 0},
    {"action_set_cursor", action_set_cursor, 2},
};

}  // namespace

void screen_redraw(Call& call, RValue&) {
  // With no display attached nothing happens; otherwise the frame is redrawn and presented at
  // once, in that order.
  if (WorldDisplay* display = world(call.rt).display) {
    display->redraw();
    display->present();
  }
}

void registerScreenFunctions(script::FunctionRegistry& registry) { registry.registerFamily(kScreenFunctions); }

}  // namespace tessaly::world
