/*
 * Routes variable reads and writes by instance reference. The local, implicit, global, self and
 * other references pick a store directly. An id at or above kFirstInstanceId picks one instance,
 * and a non-negative object index or `all` picks a set of instances. In an instance, ids below
 * kBuiltinRoutingBound go to the built-in getters and setters and the others go to its variable
 * list. A read from a set uses its first live instance, while a write goes to every live member.
 */
#include "script/Routing.h"

#include "runtime/Runtime.h"
#include "script/Tokens.h"

namespace tessaly::script {

namespace {

// A value found, or real 0 for a missing one when uninitialised variables read as 0.
bool found(const Runtime& rt, const RValue* value, RValue& out) {
  if (value) {
    out = *value;
    return true;
  }
  // With the setting off, a missing value gives false and `out` is left unchanged.
  if (!rt.settings.uninitializedAsZero) return false;
  out = RValue(0.0);
  return true;
}

bool listGet(const Runtime& rt, const CVariableList& list, std::int32_t id, std::int32_t c, RValue& out) {
  return found(rt, list.Find(id, c), out);
}

// Every instance of a reference that names several (all, an object's family), skipping those
// marked destroyed; the count is taken before the walk.
template <class Fn>
bool forEachOf(Runtime& rt, std::int32_t reference, Fn&& fn) {
  bool result = true;
  if (reference == kAll) {
    // The count is fixed first and also checked against the live count, so instances created by
    // `fn` are not visited and a shrinking list is not indexed past its end.
    const std::size_t count = rt.instances.count();
    for (std::size_t i = 0; i < count && i < rt.instances.count(); ++i) {
      world::CInstance& inst = rt.instances.at(i);
      if (!inst.destroyed) result = fn(inst);
    }
  } else {
    const auto family = rt.instances.family(reference);
    // The family is copied, so the members visited are those present when the walk starts.
    const std::vector<world::CInstance*> members(family.begin(), family.end());
    for (world::CInstance* inst : members)
      if (!inst->destroyed) result = fn(*inst);
  }
  // Only the last call's outcome is kept, and an empty set gives true.
  return result;
}

world::CInstance* firstOf(Runtime& rt, std::int32_t reference) {
  if (reference == kAll) {
    for (std::size_t i = 0; i < rt.instances.count(); ++i)
      if (!rt.instances.at(i).destroyed) return &rt.instances.at(i);
    return nullptr;
  }
  for (world::CInstance* inst : rt.instances.family(reference))
    if (!inst->destroyed) return inst;
  return nullptr;
}

}  // namespace

bool InstanceGet(Runtime& rt, world::CInstance& instance, std::int32_t id, std::int32_t c, RValue& out) {
  if (id < kBuiltinRoutingBound) {
    const BuiltinVariable* b = rt.names.builtin(id);
    return b && b->get(rt, &instance, c, out);
  }
  return listGet(rt, instance.variables, id, c, out);
}

bool InstanceSet(Runtime& rt, world::CInstance& instance, std::int32_t id, std::int32_t c, const RValue& value) {
  if (id < kBuiltinRoutingBound) {
    const BuiltinVariable* b = rt.names.builtin(id);
    // A built-in with no setter is read-only, so the write gives false.
    return b && b->set && b->set(rt, &instance, c, value);
  }
  instance.variables.SetValue(id, c, value);
  return true;
}

bool ReferenceGet(Runtime& rt, AccessContext& ctx, std::int32_t reference, std::int32_t id, std::int32_t c, RValue& out) {
  switch (reference) {
    case kLocal: return found(rt, ctx.locals->Find(id, c), out);
    case kImplicitInstance:
      // A variable declared by globalvar is read from the globals even without `global.`;
      // otherwise it belongs to self.
      if (rt.globals.IsDeclaredGlobal(id)) return listGet(rt, rt.globals.list(), id, c, out);
      return ctx.self && InstanceGet(rt, *ctx.self, id, c, out);
    case kGlobal: return listGet(rt, rt.globals.list(), id, c, out);
    case kSelf: return ctx.self && InstanceGet(rt, *ctx.self, id, c, out);
    case kOther: return ctx.other && InstanceGet(rt, *ctx.other, id, c, out);
    default: break;
  }
  world::CInstance* target = nullptr;
  // Smaller non-negative values are object indices whose family is searched; other negatives, such
  // as noone, find nothing and the read gives false.
  if (reference >= world::kFirstInstanceId) target = rt.instances.find(reference);
  else if (reference >= 0 || reference == kAll) target = firstOf(rt, reference);
  return target && InstanceGet(rt, *target, id, c, out);
}

bool ReferenceSet(Runtime& rt, AccessContext& ctx, std::int32_t reference, std::int32_t id, std::int32_t c,
                  const RValue& value) {
  switch (reference) {
    case kLocal: ctx.locals->Slot(id, c) = value; return true;
    case kImplicitInstance:
      if (rt.globals.IsDeclaredGlobal(id)) {
        rt.globals.list().SetValue(id, c, value);
        return true;
      }
      return ctx.self && InstanceSet(rt, *ctx.self, id, c, value);
    case kGlobal: rt.globals.list().SetValue(id, c, value); return true;
    case kSelf: return ctx.self && InstanceSet(rt, *ctx.self, id, c, value);
    case kOther: return ctx.other && InstanceSet(rt, *ctx.other, id, c, value);
    default: break;
  }
  if (reference >= world::kFirstInstanceId) {
    world::CInstance* target = rt.instances.find(reference);
    // An id with no instance gives true, so the write is dropped without an error, unlike a read.
    return !target || InstanceSet(rt, *target, id, c, value);
  }
  if (reference >= 0 || reference == kAll)
    return forEachOf(rt, reference, [&](world::CInstance& inst) { return InstanceSet(rt, inst, id, c, value); });
  return false;  // noone and other negative references
}

}  // namespace tessaly::script
