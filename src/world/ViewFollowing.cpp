#include "world/ViewFollowing.h"

#include <algorithm>

#include "graphics/Graphics.h"
#include "runtime/Runtime.h"
#include "world/World.h"

namespace tessaly::world {

namespace {

// The first instance not marked destroyed with that id (above 99999) or of that object's family.
const CInstance* target(Runtime& rt, std::int32_t followed) {
  if (followed >= kFirstInstanceId) return rt.instances.find(followed);
  if (!world(rt).objects.exists(followed)) return nullptr;
  for (const CInstance* inst : rt.instances.family(followed))
    if (!inst->destroyed) return inst;
  return nullptr;
}

// One axis of following. 64-bit arithmetic: game code may put any int32 into these fields.
std::int32_t follow(std::int64_t position, std::int64_t size, std::int64_t border, std::int64_t at,
                    std::int64_t roomSize, std::int64_t speed) {
  std::int64_t next = position;
  if (2 * border >= size)
    next = at - size / 2;  // too narrow for its borders: keep the target centred
  else if (at - border < position)
    next = at - border;
  else if (position + size < at + border)
    next = at + border - size;
  if (next < 0) next = 0;
  if (next + size > roomSize) next = roomSize - size;  // a view wider than the room ends left of 0
  if (speed >= 0) next = std::clamp(next, position - speed, position + speed);
  return static_cast<std::int32_t>(next);
}

void registerPorts(graphics::ViewPorts& ports, const CRoom& room) {
  for (std::int32_t i = 0; i < kRoomLayers; ++i) {
    ports.clear(i);
    const CView& v = room.views[static_cast<std::size_t>(i)];
    if (!room.viewsEnabled || !v.visible) continue;
    ports.set(i, {.viewX = double(v.xview),
                  .viewY = double(v.yview),
                  .viewWidth = double(v.wview),
                  .viewHeight = double(v.hview),
                  .portX = double(v.xport),
                  .portY = double(v.yport),
                  .portWidth = double(v.wport),
                  .portHeight = double(v.hport),
                  .angle = v.angle});
  }
}

}  // namespace

void FollowViews(Runtime& rt) {
  CRoom& room = world(rt).current();
  if (room.viewsEnabled) {
    for (CView& v : room.views) {
      if (!v.visible) continue;
      const CInstance* inst = target(rt, v.object);
      if (!inst) continue;
      v.xview = follow(v.xview, v.wview, v.hborder, script::toInt32(inst->x), room.width, v.hspeed);
      v.yview = follow(v.yview, v.hview, v.vborder, script::toInt32(inst->y), room.height, v.vspeed);
    }
  }
  registerPorts(graphics::graphics(rt).viewPorts, room);
}

}  // namespace tessaly::world
