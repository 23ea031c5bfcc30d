#include "world/RoomDraw.h"

#include "script/Runtime.h"
#include "world/EventDispatch.h"
#include "world/World.h"

namespace tessaly::world {

void DrawInstances(Runtime& rt) {
  const ObjectTable& objects = world(rt).objects;
  rt.instances.sortByDepth();
  const std::size_t count = rt.instances.count();
  for (std::size_t i = 0; i < count && i < rt.instances.count(); ++i) {
    CInstance& inst = rt.instances.at(i);
    if (inst.destroyed || !inst.visible) continue;
    // The others get their sprite drawn once the graphics draw sprites.
    if (objects.hasInheritedEventOfType(inst.object_index, ev_draw)) PerformEvent(rt, &inst, &inst, ev_draw, 0);
  }
}

}  // namespace tessaly::world
