/*
 * Creates the runtime's World and gives access to it. installWorld builds the world, points the
 * runtime's instance list at its object table, hooks error-report naming, registers the world's
 * variables and functions, and sets how input is cleared. world() dereferences the runtime's world
 * state, so it is valid only after installWorld.
 */
#include "world/World.h"

#include "script/FunctionRegistry.h"
#include "runtime/Runtime.h"
#include "world/EventNames.h"
#include "world/WorldFunctions.h"
#include "world/WorldVariables.h"

namespace tessaly::world {

namespace {

// Time-line contexts get only the time line's name. Every other context gets the object's name and
// a display name for its event.
void nameContext(const Runtime& rt, script::ErrorContext& context) {
  const World& w = world(rt);
  if (context.eventType == script::kTimeLineEventType) {
    context.objectName = w.timeLines.name(context.objectIndex);
    return;
  }
  context.objectName = w.objects.name(context.objectIndex);
  context.eventDisplayName = EventDisplayName(w, context.eventType, context.eventNumber);
}

}  // namespace

// An index out of range and an empty trigger slot both give "<Deleted>".
std::string World::triggerName(std::int32_t index) const {
  if (index < 0 || index >= triggerCount()) return "<Deleted>";
  const auto& trigger = triggers[static_cast<std::size_t>(index)];
  return trigger ? trigger->name : std::string("<Deleted>");
}

World& world(Runtime& rt) { return *rt.worldState; }
const World& world(const Runtime& rt) { return *rt.worldState; }

void registerWorldFunctions(script::FunctionRegistry& registry) {
  registerObjectFunctions(registry);
  registerInstanceFunctions(registry);
  registerRoomFunctions(registry);
  registerEventFunctions(registry);
  registerActionFunctions(registry);
  registerQuestionActions(registry);
  registerScoreActions(registry);
  registerTimeLineFunctions(registry);
  registerSaveFunctions(registry);
  registerInputFunctions(registry);
  registerTileFunctions(registry);
  registerScreenFunctions(registry);
  registerDrawActions(registry);
}

void installWorld(Runtime& rt) {
  // The world must exist before the instance list can point at its object table.
  rt.worldState = std::make_unique<World>(rt);
  World& w = *rt.worldState;
  rt.instances = InstanceList(&w.objects);
  rt.errorContext.nameContext = nameContext;
  // Variables are registered before functions.
  registerWorldVariables(rt);
  registerWorldFunctions(rt.functions);
  rt.clearInput = [](Runtime& r) { world(r).input.clear(); };
}

}  // namespace tessaly::world
