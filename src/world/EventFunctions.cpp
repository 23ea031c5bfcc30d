#include "runtime/Runtime.h"
#include "world/Conversions.h"
#include "world/EventDispatch.h"
#include "world/World.h"
#include "world/WorldFunctions.h"

namespace tessaly::world {

namespace {

using script::Call;
using script::RValue;

void event_perform(Call& call, RValue&) {
  PerformEvent(call.rt, call.self, call.other, argInt(call, 0), argInt(call, 1));
}

void event_perform_object(Call& call, RValue&) {
  if (!call.self) return;
  RunObjectEvent(call.rt, call.self, call.other, argInt(call, 0), argInt(call, 1), argInt(call, 2));
}

void event_user(Call& call, RValue&) { PerformEvent(call.rt, call.self, call.other, ev_other, ev_user0 + argInt(call, 0)); }

}  // namespace

// The error context names the owner of the running event, so an inherited event that calls this
// continues with the owner's parent, not with the parent of self's object.
void event_inherited(Call& call, RValue&) {
  const ObjectTable& objects = world(call.rt).objects;
  const script::ErrorContext& context = call.rt.errorContext;
  if (!call.self || !objects.exists(context.objectIndex)) return;
  const std::int32_t parent = objects.parentOf(context.objectIndex);
  if (objects.exists(parent))
    RunObjectEvent(call.rt, call.self, call.other, parent, context.eventType, context.eventNumber);
}

namespace {

constexpr script::FunctionSpec kEventFunctions[] = {
    {"event_perform", event_perform, 2},
    {"event_perform_object", event_perform_object, 3},
    {"event_user", event_user, 1},
    {"event_inherited", event_inherited, 0},
};

}  // namespace

void registerEventFunctions(script::FunctionRegistry& registry) { registry.registerFamily(kEventFunctions); }

}  // namespace tessaly::world
