#pragma once
#include <cstdint>

#include "graphics/Quads.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::world {

class CRoom;

// A rectangle of the room in room coordinates.
struct RoomArea {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// Draws the room's tiles, instances and automatically drawn particle systems merged by depth,
// the largest first; on equal depth particles go first, then instances, then tiles. Both lists
// must be in depth order. Tiles outside `area` are left out; instances always draw, since their
// draw events may do more than draw.
void DrawByDepth(Runtime& rt, CRoom& room, const RoomArea& area);

// Image `image` of a sprite (taken modulo its image count) with the sprite's origin at the
// placement's anchor; nothing when the sprite does not exist.
void DrawSpriteImage(graphics::Graphics& g, std::int32_t sprite, std::int64_t image,
                     graphics::QuadPlacement placement, std::uint32_t colour);

}  // namespace tessaly::world
