#pragma once
#include <cstdint>
#include <functional>

#include "world/CObject.h"
#include "world/InstanceModel.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::world {


// Runs event (type, number) of self's own object for self with other. Nothing runs while a room
// change, game end or fatal error is pending.
void PerformEvent(Runtime& rt, CInstance* self, CInstance* other, std::int32_t type, std::int32_t number);
// Runs the event of `objectIndex` (with that object's inheritance) for self with other.
void RunObjectEvent(Runtime& rt, CInstance* self, CInstance* other, std::int32_t objectIndex, std::int32_t type,
                    std::int32_t number);
// Every instance of the active list runs the event as self and other.
void PerformEventAll(Runtime& rt, std::int32_t type, std::int32_t number);
// Calls fn for every instance, not marked destroyed, of the objects in the event's object list,
// object by object in ascending order, each object's instances in list order.
void ForEachListed(Runtime& rt, std::int32_t type, std::int32_t number, const std::function<void(CInstance&)>& fn);
// Every instance of the objects in the event's object list runs it.
void PerformEventListed(Runtime& rt, std::int32_t type, std::int32_t number);
// Walks the actions of an event or time-line moment; the error context is the caller's.
void RunActions(Runtime& rt, CInstance* self, CInstance* other, const CEvent& event);
// Calls script `index` as script_execute does (sixteen argument slots); a failure is reported as
// the current action's error.
void RunScript(Runtime& rt, std::int32_t index, CInstance* self, CInstance* other, script::RValue& result,
               script::RValue* args);
// Evaluates argument `i` of an action: its ready value or its expression for (self, other).
script::RValue ActionArgument(Runtime& rt, const CAction& action, int i, CInstance* self, CInstance* other);

}  // namespace tessaly::world
