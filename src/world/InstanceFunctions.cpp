/*
 * Implements and registers the script functions that find, count, create, change, destroy,
 * deactivate and reactivate instances, with the argument counts listed in kInstanceFunctions. Most
 * of them resolve their first argument through instancesOf, which turns self, other, all, an
 * instance id or an object index into a list of live instances. The activation functions only flip
 * each instance's deactivated flag and then call updateActivation once, after every flag is set:
 * deactivation walks the active list, and activation walks the inactive list.
 */
#include <vector>

#include "script/Routing.h"
#include "runtime/Runtime.h"
#include "world/Conversions.h"
#include "world/Instances.h"
#include "world/World.h"
#include "world/WorldFunctions.h"

namespace tessaly::world {

namespace {

using script::Call;
using script::RValue;

// A null pointer and a destroyed instance both count as absent.
bool alive(const CInstance* i) { return i && !i->destroyed; }

// The instances of `who` in list order: the active list for all, an id's instance, or an
// object's family; -1 and -2 are the caller's self and other.
std::vector<CInstance*> instancesOf(Call& call, std::int32_t who) {
  // Values at or above kFirstInstanceId are instance ids; lower values other than the special ones
  // are object indexes, whose family includes descendants. Destroyed instances are left out on
  // every path, and find already skips them.
  InstanceList& list = call.rt.instances;
  std::vector<CInstance*> found;
  if (who == script::kSelf || who == script::kOther) {
    CInstance* i = who == script::kSelf ? call.self : call.other;
    if (alive(i)) found.push_back(i);
  } else if (who == script::kAll) {
    for (std::size_t i = 0; i < list.count(); ++i)
      if (!list.at(i).destroyed) found.push_back(&list.at(i));
  } else if (who >= kFirstInstanceId) {
    if (CInstance* i = list.find(who)) found.push_back(i);
  } else {
    for (CInstance* i : list.family(who))
      if (!i->destroyed) found.push_back(i);
  }
  return found;
}

void instance_find(Call& call, RValue& result) {
  const auto found = instancesOf(call, argInt(call, 0));
  const std::int32_t n = argInt(call, 1);
  // n is a zero-based position in list order; a negative n or one past the end gives noone, e.g. n
  // 3 among three instances.
  result.setReal(n >= 0 && static_cast<std::size_t>(n) < found.size() ? found[static_cast<std::size_t>(n)]->id
                                                                       : script::kNoone);
}

void instance_exists(Call& call, RValue& result) { result.setReal(instancesOf(call, argInt(call, 0)).empty() ? 0 : 1); }

void instance_number(Call& call, RValue& result) {
  const std::int32_t who = argInt(call, 0);
  // For self and other the count is 0 or 1, the same as instance_exists; any other value is
  // counted by CountInstances.
  if (who == script::kSelf || who == script::kOther) return instance_exists(call, result);
  result.setReal(CountInstances(call.rt, who));
}

void instance_create(Call& call, RValue& result) {
  // The object comes from argument 2 and the position from arguments 0 and 1; noone is returned
  // when nothing is created.
  const CInstance* created = CreateInstance(call.rt, argInt(call, 2), argReal(call, 0), argReal(call, 1));
  result.setReal(created ? created->id : script::kNoone);
}

void instance_copy(Call& call, RValue& result) {
  // Without a calling instance these functions do nothing and leave the result untouched.
  if (!call.self) return;
  result.setReal(CopyInstance(call.rt, *call.self, argFlag(call, 0)).id);
}

void instance_change(Call& call, RValue&) {
  if (call.self) ChangeInstance(call.rt, *call.self, argInt(call, 0), argFlag(call, 1));
}

void instance_destroy(Call& call, RValue&) {
  if (call.self) DestroyInstance(call.rt, *call.self);
}

void instance_sprite(Call& call, RValue&) {
  if (call.self) SetSpriteChecked(call.rt, *call.self, argInt(call, 0));
}

// The region test of the (de)activation functions: true when the instance lies outside the
// rectangle (its box when it has a shape, else its position).
bool outside(const World& w, const CInstance& i, double l, double t, double width, double height) {
  // The edges are inclusive, so a box only touching the rectangle counts as inside: with l 0 and
  // width 100, a bbox_left of 100 passes l + width >= bbox_left.
  if (i.hasShape(w))
    return !(l <= i.bbox_right && l + width >= i.bbox_left && t <= i.bbox_bottom && t + height >= i.bbox_top);
  return !(l <= i.x && i.x <= l + width && t <= i.y && i.y <= t + height);
}

void keepCaller(Call& call, bool notme) {
  // This runs before updateActivation, so the caller's flag is already clear when the lists are
  // rebuilt.
  if (notme && call.self) call.self->deactivated = false;
}

void instance_deactivate_all(Call& call, RValue&) {
  InstanceList& list = call.rt.instances;
  for (std::size_t i = 0; i < list.count(); ++i) list.at(i).deactivated = true;
  keepCaller(call, argFlag(call, 0));
  list.updateActivation();
}

void instance_deactivate_object(Call& call, RValue&) {
  for (CInstance* i : instancesOf(call, argInt(call, 0))) i->deactivated = true;
  call.rt.instances.updateActivation();
}

void instance_deactivate_region(Call& call, RValue&) {
  const World& w = world(call.rt);
  InstanceList& list = call.rt.instances;
  const bool inside = argFlag(call, 4);
  for (std::size_t i = 0; i < list.count(); ++i) {
    CInstance& inst = list.at(i);
    // With inside set, the instances inside the region are deactivated; otherwise those outside it
    // are.
    if (outside(w, inst, argReal(call, 0), argReal(call, 1), argReal(call, 2), argReal(call, 3)) != inside)
      inst.deactivated = true;
  }
  keepCaller(call, argFlag(call, 5));
  list.updateActivation();
}

void instance_activate_all(Call& call, RValue&) {
  InstanceList& list = call.rt.instances;
  for (std::size_t i = 0; i < list.inactiveCount(); ++i) list.inactiveAt(i).deactivated = false;
  list.updateActivation();
}

void instance_activate_object(Call& call, RValue&) {
  const std::int32_t who = argInt(call, 0);
  InstanceList& list = call.rt.instances;
  const ObjectTable& objects = world(call.rt).objects;
  if (who == script::kSelf || who == script::kOther) {
    // Self and other are cleared by pointer here, because the loop below only matches all,
    // instance ids and object indexes.
    if (CInstance* i = who == script::kSelf ? call.self : call.other) i->deactivated = false;
  }
  for (std::size_t k = 0; k < list.inactiveCount(); ++k) {
    CInstance& i = list.inactiveAt(k);
    // An instance is named by all, by its exact id, or when its object is who or passes
    // objects.isAncestor with who.
    const bool named = who == script::kAll || (who >= kFirstInstanceId && i.id == who) ||
                       (who >= 0 && who < kFirstInstanceId &&
                        (i.object_index == who || objects.isAncestor(i.object_index, who)));
    if (named) i.deactivated = false;
  }
  list.updateActivation();
}

void instance_activate_region(Call& call, RValue&) {
  const World& w = world(call.rt);
  InstanceList& list = call.rt.instances;
  const bool inside = argFlag(call, 4);
  for (std::size_t k = 0; k < list.inactiveCount(); ++k) {
    CInstance& i = list.inactiveAt(k);
    if (outside(w, i, argReal(call, 0), argReal(call, 1), argReal(call, 2), argReal(call, 3)) != inside)
      i.deactivated = false;
  }
  list.updateActivation();
}

// Each row holds the script name, the function and the number of arguments it takes.
constexpr script::FunctionSpec kInstanceFunctions[] = {
    {"instance_find", instance_find, 2},
    {"instance_exists", instance_exists, 1},
    {"instance_number", instance_number, 1},
    {"instance_create", instance_create, 3},
    {"instance_copy", instance_copy, 1},
    {"instance_change", instance_change, 2},
    {"instance_destroy", instance_destroy, 0},
    {"instance_sprite", instance_sprite, 1},
    {"instance_deactivate_all", instance_deactivate_all, 1},
    {"instance_deactivate_object", instance_deactivate_object, 1},
    {"instance_deactivate_region", instance_deactivate_region, 6},
    {"instance_activate_all", instance_activate_all, 0},
    {"instance_activate_object", instance_activate_object, 1},
    {"instance_activate_region", instance_activate_region, 5},
};

}  // namespace

void registerInstanceFunctions(script::FunctionRegistry& registry) { registry.registerFamily(kInstanceFunctions); }

}  // namespace tessaly::world
