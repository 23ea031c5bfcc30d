/*
 * Draws the current room each frame. Views follow first and instances and tiles are sorted by
 * depth; then each visible view, or the whole room when views are off, is drawn as the background
 * colour, the background layers, the depth merge, the foreground layers and the cursor. Background
 * layers, foreground layers and the cursor are drawn at the fixed depths set here. UpdateCaption
 * then builds the window caption from the room's caption and the score, lives and health settings.
 */
#include "world/RoomDraw.h"

#include <cmath>
#include <string>

#include "graphics/Colour.h"
#include "graphics/Graphics.h"
#include "runtime/Runtime.h"
#include "world/DepthMerge.h"
#include "world/RoomTiles.h"
#include "world/ViewFollowing.h"
#include "world/World.h"

namespace tessaly::world {

namespace {

constexpr double kBackgroundDepth = 12000;
constexpr double kForegroundDepth = -12000;
constexpr double kCursorDepth = -13000;

void clearTo(graphics::Graphics& g, std::int32_t gameColour) {
  if (g.device()) g.device()->clear(graphics::deviceColour(gameColour, 1), true, false);
}

void drawLayers(graphics::Graphics& g, const CRoom& room, const RoomArea& area, bool foreground) {
  g.drawState.depth = foreground ? kForegroundDepth : kBackgroundDepth;
  for (const CBack& layer : room.backgrounds) {
    // Each layer is drawn only in its own pass, in the room's layer order.
    if (!layer.visible || layer.foreground != foreground) continue;
    const graphics::CBackground* background = g.backgrounds.get(layer.index);
    if (!background) continue;
    graphics::drawTextureTiled(g, background->texture(),
                               {.x = layer.x, .y = layer.y, .xscale = layer.xscale, .yscale = layer.yscale},
                               graphics::QuadColours::all(graphics::deviceColour(layer.blend, layer.alpha)),
                               {area.left, area.top, area.width, area.height}, layer.htiled, layer.vtiled);
  }
}

void drawCursor(Runtime& rt) {
  const World& w = world(rt);
  graphics::Graphics& g = graphics::graphics(rt);
  g.drawState.depth = kCursorDepth;
  // The step counter doubles as the cursor's image counter: both count the steps since the game began.
  DrawSpriteImage(g, w.cursorSprite, w.stepCounter, {.x = w.input.mouseX, .y = w.input.mouseY},
                  graphics::kOpaqueWhite);
}

void drawRegion(Runtime& rt, CRoom& room, const RoomArea& area) {
  graphics::Graphics& g = graphics::graphics(rt);
  if (room.drawBackgroundColor) clearTo(g, room.backgroundColor);
  drawLayers(g, room, area, false);
  DrawByDepth(rt, room, area);
  drawLayers(g, room, area, true);
  drawCursor(rt);
}

// A turned view shows corners beyond its rectangle: half the other side more on every side
// covers them.
RoomArea viewArea(const CView& v) {
  if (std::abs(v.angle) < 0.01) return {double(v.xview), double(v.yview), double(v.wview), double(v.hview)};
  // 64-bit so that the sums cannot overflow. Example: a view 100 wide and 60 tall at 0,0, turned,
  // covers -30 to 130 across and -50 to 110 down.
  const std::int64_t left = std::int64_t{v.xview} - v.hview / 2;
  const std::int64_t top = std::int64_t{v.yview} - v.wview / 2;
  const std::int64_t right = std::int64_t{v.xview} + v.wview + v.hview / 2;
  const std::int64_t bottom = std::int64_t{v.yview} + v.hview + v.wview / 2;
  return {double(left), double(top), double(right - left), double(bottom - top)};
}

void drawViews(Runtime& rt, CRoom& room) {
  World& w = world(rt);
  graphics::Graphics& g = graphics::graphics(rt);
  // The window colour fills the target before the views, so what no port covers keeps it.
  clearTo(g, g.display.windowColour());
  for (std::int32_t i = 0; i < kRoomLayers; ++i) {
    // Set even for invisible views; both are reset to 0 after the loop and again at the end of
    // DrawRoom.
    w.viewCurrent = i;
    g.drawState.currentView = i;
    const CView& v = room.views[static_cast<std::size_t>(i)];
    if (!v.visible) continue;
    g.setViewport(v.xport, v.yport, v.wport, v.hport);
    g.setProjection(v.xview, v.yview, v.wview, v.hview, v.angle);
    drawRegion(rt, room, viewArea(v));
  }
  // The region-sized viewport and an unrotated projection are restored.
  g.setViewport(0, 0, g.regionWidth(), g.regionHeight());
  g.setProjection(0, 0, g.regionWidth(), g.regionHeight(), 0);
}

}  // namespace

void DrawRoom(Runtime& rt) {
  World& w = world(rt);
  if (!w.room) return;
  CRoom& room = *w.room;
  // The views follow before sorting and drawing, so the frame is drawn where the views are now.
  FollowViews(rt);
  rt.instances.sortByDepth();
  SortTilesByDepth(room);
  if (room.viewsEnabled) {
    drawViews(rt, room);
  } else {
    w.viewCurrent = 0;
    graphics::Graphics& g = graphics::graphics(rt);
    g.setViewport(0, 0, room.width, room.height);
    g.setProjection(0, 0, room.width, room.height, 0);
    drawRegion(rt, room, {0, 0, double(room.width), double(room.height)});
  }
  UpdateCaption(rt);
  w.viewCurrent = 0;
  graphics::graphics(rt).drawState.currentView = 0;
}

void UpdateCaption(Runtime& rt) {
  World& w = world(rt);
  if (!w.room || !w.display) return;
  std::string caption = w.room->caption;
  // The score appears once the game chose to display it, or whenever it is above zero.
  if (w.showScore && (w.scoreDisplayChosen || w.score > 0))
    caption += " " + w.captionScore + std::to_string(w.score);
  if (w.showLives) caption += " " + w.captionLives + std::to_string(w.lives);
  // Health is shown as a whole number.
  if (w.showHealth) caption += " " + w.captionHealth + std::to_string(script::toInt32(w.health));
  w.display->setCaption(caption);
}

}  // namespace tessaly::world
