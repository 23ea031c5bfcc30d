#pragma once
#include <cstdint>

#include "motion/CollisionTests.h"
#include "motion/SpriteTable.h"
#include "script/Routing.h"
#include "runtime/Runtime.h"
#include "world/CInstance.h"

namespace tessaly::motion {

// The instances an object argument names, in the order the queries walk them: -3 (all) the
// room's active list, 0..99999 the instances of that object and its descendants, 100000 and above
// the one instance with that id; any other value names none. Instances marked destroyed are
// never visited. Gives the first instance for which fn answers true, or null. fn must not run
// events: the lists are walked as they stand.
template <class Fn>
world::CInstance* findInSet(Runtime& rt, std::int32_t who, Fn&& fn) {
  world::InstanceList& list = rt.instances;
  if (who == script::kAll) {
    for (std::size_t i = 0; i < list.count(); ++i) {
      world::CInstance& inst = list.at(i);
      if (!inst.destroyed && fn(inst)) return &inst;
    }
  } else if (who >= world::kFirstInstanceId) {
    world::CInstance* inst = list.find(who);
    if (inst && fn(*inst)) return inst;
  } else if (who >= 0) {
    for (world::CInstance* inst : list.family(who))
      if (!inst->destroyed && fn(*inst)) return inst;
  }
  return nullptr;
}

// Calls fn for every instance of the room that holds (x, y) by the precise point test, in room
// order. fn may run events: the list is visited by position, its count taken before, and each
// instance is tested when it is reached.
template <class Fn>
void forEachAtPoint(Runtime& rt, double x, double y, Fn&& fn) {
  const SpriteTable& table = sprites(rt);
  world::InstanceList& list = rt.instances;
  const std::size_t count = list.count();
  for (std::size_t i = 0; i < count && i < list.count(); ++i) {
    world::CInstance& inst = list.at(i);
    if (pointHits(table, shapeOf(inst), x, y, true)) fn(inst);
  }
}

// The id of an instance found, or -4 (noone).
inline double idOf(const world::CInstance* instance) {
  return instance ? instance->id : script::kNoone;
}

// -1 and -2 as the ids of the calling and the other instance, for the functions that take them
// so; any other value stays.
inline std::int32_t selfOrOther(std::int32_t who, const world::CInstance* self,
                                const world::CInstance* other) {
  const world::CInstance* meant = who == script::kSelf ? self : who == script::kOther ? other : nullptr;
  if (who != script::kSelf && who != script::kOther) return who;
  // A temporary instance (room creation code, constants) has no id that names it.
  return meant && meant->id >= world::kFirstInstanceId ? meant->id : script::kNoone;
}

}  // namespace tessaly::motion
