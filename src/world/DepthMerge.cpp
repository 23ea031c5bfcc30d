#include "world/DepthMerge.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "graphics/Colour.h"
#include "runtime/Runtime.h"
#include "world/EventDispatch.h"
#include "world/ParticleDrawing.h"
#include "world/World.h"

namespace tessaly::world {

namespace {

// Content deeper than this is drawn at it, so that it stays in front of the background layers.
constexpr double kNearestContentDepth = 11000;
// A particle depth at or below this means no system is left to draw.
constexpr double kNoParticles = -100000000.0;

bool touches(const Tile& tile, const RoomArea& area) {
  const auto [left, right] = std::minmax({tile.x, tile.x + tile.width * tile.xscale});
  const auto [top, bottom] = std::minmax({tile.y, tile.y + tile.height * tile.yscale});
  return left <= area.left + area.width && top <= area.top + area.height && right >= area.left &&
         bottom >= area.top;
}

void drawTile(graphics::Graphics& g, const Tile& tile, const RoomArea& area) {
  g.drawState.depth = std::min(tile.depth, kNearestContentDepth);
  const graphics::CBackground* background = g.backgrounds.get(tile.background);
  if (!background || !touches(tile, area)) return;
  graphics::drawTextureQuad(g, background->texture(),
                            {double(tile.left), double(tile.top), double(tile.width), double(tile.height)},
                            {.x = tile.x, .y = tile.y, .xscale = tile.xscale, .yscale = tile.yscale},
                            graphics::QuadColours::all(graphics::deviceColour(tile.blend, tile.alpha)));
}

void drawInstance(Runtime& rt, CInstance& inst) {
  graphics::Graphics& g = graphics::graphics(rt);
  g.drawState.depth = std::min(inst.depth, kNearestContentDepth);
  if (world(rt).objects.hasInheritedEventOfType(inst.object_index, ev_draw))
    return PerformEvent(rt, &inst, &inst, ev_draw, 0);
  // Drawing plainly and drawing with the instance's transform agree for an unscaled, unrotated,
  // white and opaque instance, so one path serves both.
  DrawSpriteImage(g, inst.sprite_index, script::toInt64(std::floor(inst.image_index)),
                  {.x = inst.x,
                   .y = inst.y,
                   .xscale = inst.image_xscale,
                   .yscale = inst.image_yscale,
                   .angle = inst.image_angle},
                  graphics::deviceColour(inst.image_blend, inst.image_alpha));
}

}  // namespace

void DrawSpriteImage(graphics::Graphics& g, std::int32_t sprite, std::int64_t image,
                     graphics::QuadPlacement placement, std::uint32_t colour) {
  const graphics::SpriteView* view = g.sprites ? g.sprites->sprite(sprite) : nullptr;
  if (!view) return;
  const std::int32_t texture = g.sprites->texture(sprite, image);
  placement.xorigin = view->xoffset;
  placement.yorigin = view->yoffset;
  graphics::drawTextureQuad(g, texture, graphics::wholeImage(g, texture), placement,
                            graphics::QuadColours::all(colour));
}

// Draw events may add or remove tiles and create instances, so both lists are read afresh at
// every turn and nothing is held across a draw.
void DrawByDepth(Runtime& rt, CRoom& room, const RoomArea& area) {
  graphics::Graphics& g = graphics::graphics(rt);
  ParticleDrawing* particles = world(rt).particles;
  double particleDepth = particles ? particles->largestDepthBelow(HUGE_VAL) : ParticleDrawing::kNone;
  std::size_t t = 0;
  std::size_t i = 0;
  while (t < room.tiles.size() || i < rt.instances.count() || particleDepth > kNoParticles) {
    CInstance* inst = i < rt.instances.count() ? &rt.instances.at(i) : nullptr;
    if (inst && (inst->destroyed || !inst->visible)) {
      ++i;
      continue;
    }
    const Tile* tile = t < room.tiles.size() ? &room.tiles[t] : nullptr;
    if (tile && !tile->visible) {
      ++t;
      continue;
    }
    if (particleDepth > kNoParticles && (!inst || particleDepth >= inst->depth) &&
        (!tile || particleDepth >= tile->depth)) {
      g.drawState.depth = std::min(particleDepth, kNearestContentDepth);
      particles->drawAt(rt, particleDepth);
      particleDepth = particles->largestDepthBelow(particleDepth);
    } else if (!inst || (tile && tile->depth > inst->depth)) {
      drawTile(g, *tile, area);
      ++t;
    } else {
      drawInstance(rt, *inst);
      ++i;
    }
  }
}

}  // namespace tessaly::world
