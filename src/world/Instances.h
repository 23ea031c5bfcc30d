#pragma once
#include <cstdint>
#include "world/InstanceModel.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::world {


// Operations on the current room's instances. None of them runs an event unless it says so.

// A new instance with the next id, entered in the active list and both indexes.
CInstance& AddInstance(Runtime& rt, std::int32_t objectIndex, double x, double y);
// AddInstance and its create event; reports a missing object and gives nullptr.
CInstance* CreateInstance(Runtime& rt, std::int32_t objectIndex, double x, double y);
CInstance& CopyInstance(Runtime& rt, CInstance& instance, bool runCreateEvent);
// Runs the destroy event, then marks the instance for removal at the end of the step.
void DestroyInstance(Runtime& rt, CInstance& instance);
void ChangeInstance(Runtime& rt, CInstance& instance, std::int32_t objectIndex, bool runEvents);
void SetSpriteChecked(Runtime& rt, CInstance& instance, std::int32_t sprite);
// -3 every instance, an id that instance, else an object's family; destroyed ones never count.
std::int32_t CountInstances(Runtime& rt, std::int32_t who);

}  // namespace tessaly::world
