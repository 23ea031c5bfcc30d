/*
 * Script functions that read and edit object definitions at run time, registered as one family
 * from kObjectFunctions. Each looks up the object given by its first argument and treats a missing
 * one as a no-op or an error report. The getters and setters for plain fields are template
 * instances bound to a member pointer. Edits to parents or events end with rebuildLists, so that
 * what the world builds from the table is built again.
 */
#include "script/ErrorReport.h"
#include "runtime/Runtime.h"
#include "world/Actions.h"
#include "world/Conversions.h"
#include "world/WorldFunctions.h"
#include "world/World.h"

namespace tessaly::world {

namespace {

using script::Call;
using script::RValue;

// nullptr for an index out of range or an empty slot.
CObject* objectArg(Call& call) { return world(call.rt).objects.get(argInt(call, 0)); }

void object_exists(Call& call, RValue& result) { result.setReal(objectArg(call) ? 1 : 0); }

void object_name(Call& call, RValue& result) {
  // Both object_name and object_get_name map to this handler.
  result.setString(script::RString(world(call.rt).objects.name(argInt(call, 0))));
}

// A field of the object as a real; -1 when the object is absent.
template <auto Field>
void object_get(Call& call, RValue& result) {
  const CObject* o = objectArg(call);
  // A bool becomes 0 or 1, and a depth of -5 gives -5.0.
  result.setReal(o ? static_cast<double>(o->*Field) : -1.0);
}

template <auto Field>
void object_set(Call& call, RValue&) {
  CObject* o = objectArg(call);
  if (!o) return;
  auto& field = o->*Field;
  // Bool fields take the second argument as a flag; every other field takes it through argInt.
  if constexpr (std::is_same_v<std::decay_t<decltype(field)>, bool>) field = argFlag(call, 1);
  else field = argInt(call, 1);
}

void object_is_ancestor(Call& call, RValue& result) {
  const ObjectTable& objects = world(call.rt).objects;
  const std::int32_t index = argInt(call, 0);
  // -1 for a missing object, else 1 when the second argument is in its parent chain and 0 when it
  // is not.
  result.setReal(!objects.exists(index) ? -1 : objects.isAncestor(index, argInt(call, 1)) ? 1 : 0);
}

void object_set_parent(Call& call, RValue&) {
  World& w = world(call.rt);
  const std::int32_t index = argInt(call, 0);
  const std::int32_t parent = argInt(call, 1);
  CObject* o = w.objects.get(index);
  if (!o) return;
  // A negative parent means none and is stored as -1; only a real parent is checked.
  if (parent >= 0) {
    if (!w.objects.exists(parent))
      return script::ReportActionError(call.rt, "Setting a non-existing parent.", false);
    // Rejects the object itself and any descendant: when A is the parent of B, making B the parent
    // of A fails because A is an ancestor of B.
    if (parent == index || w.objects.isAncestor(parent, index))
      return script::ReportActionError(call.rt, "Creating a cycle in the parent relation.", false);
  }
  o->parent_index = parent < 0 ? -1 : parent;
  w.rebuildLists();
}

void object_add(Call& call, RValue& result) { result.setReal(world(call.rt).objects.add()); }

void object_delete(Call& call, RValue& result) {
  // 1 on success.
  if (world(call.rt).objects.remove(argInt(call, 0))) return result.setReal(1);
  script::ReportActionError(call.rt, "Trying to delete non-existing object.", false);
}

void object_event_clear(Call& call, RValue&) {
  World& w = world(call.rt);
  const std::int32_t index = argInt(call, 0);
  const std::int32_t type = argInt(call, 1);
  const std::int32_t number = argInt(call, 2);
  // Nothing to do when the object has no non-empty event of its own there.
  if (!w.objects.event(index, type, number)) return;
  // Replaced, not cleared in place: the event may be running right now.
  *w.objects.eventSlot(index, type, number) = nullptr;
  w.rebuildLists();
}

void object_event_add(Call& call, RValue&) {
  World& w = world(call.rt);
  const std::int32_t index = argInt(call, 0);
  const std::int32_t type = argInt(call, 1);
  const std::int32_t number = argInt(call, 2);
  if (type < 0 || type >= kEventTypeCount) return;
  std::shared_ptr<CEvent>* slot = w.objects.eventSlot(index, type, number);
  // eventSlot grows the type's array, so a number past its end gets a new empty slot.
  if (!slot) return;
  CAction action = CodeAction(argText(call, 3));
  // Code that fails to prepare leaves the event as it was.
  if (!PrepareAction(call.rt, action)) return;
  // Copy-on-write: a running event keeps its shared old copy while the slot gets a new one with
  // the action appended.
  auto event = *slot ? std::make_shared<CEvent>(**slot) : std::make_shared<CEvent>();
  event->actions.push_back(std::move(action));
  *slot = std::move(event);
  w.rebuildLists();
}

// The third value is the argument count; several names may share one handler.
constexpr script::FunctionSpec kObjectFunctions[] = {
    {"object_exists", object_exists, 1},
    {"object_name", object_name, 1},
    {"object_get_name", object_name, 1},
    {"object_get_sprite", object_get<&CObject::sprite_index>, 1},
    {"object_get_solid", object_get<&CObject::solid>, 1},
    {"object_get_visible", object_get<&CObject::visible>, 1},
    {"object_get_depth", object_get<&CObject::depth>, 1},
    {"object_get_persistent", object_get<&CObject::persistent>, 1},
    {"object_get_mask", object_get<&CObject::mask_index>, 1},
    {"object_get_parent", object_get<&CObject::parent_index>, 1},
    {"object_is_ancestor", object_is_ancestor, 2},
    {"object_set_sprite", object_set<&CObject::sprite_index>, 2},
    {"object_set_solid", object_set<&CObject::solid>, 2},
    {"object_set_visible", object_set<&CObject::visible>, 2},
    {"object_set_depth", object_set<&CObject::depth>, 2},
    {"object_set_persistent", object_set<&CObject::persistent>, 2},
    {"object_set_mask", object_set<&CObject::mask_index>, 2},
    {"object_set_parent", object_set_parent, 2},
    {"object_add", object_add, 0},
    {"object_delete", object_delete, 1},
    {"object_event_clear", object_event_clear, 3},
    {"object_event_add", object_event_add, 4},
};

}  // namespace

void registerObjectFunctions(script::FunctionRegistry& registry) { registry.registerFamily(kObjectFunctions); }

}  // namespace tessaly::world
