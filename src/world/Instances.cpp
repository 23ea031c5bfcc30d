/*
 * Creates, copies, destroys and changes the room's instances on top of AddInstance, which takes
 * the next id from the runtime's counter and gives the new instance to the instance list. Create
 * and change check the object table first and report a missing object instead of going on. Destroy
 * only runs the destroy event and sets the destroyed flag, so the instance stays in the list
 * afterwards.
 */
#include "world/Instances.h"

#include <memory>

#include "script/ErrorReport.h"
#include "script/Routing.h"
#include "runtime/Runtime.h"
#include "world/EventDispatch.h"
#include "world/World.h"

namespace tessaly::world {

CInstance& AddInstance(Runtime& rt, std::int32_t objectIndex, double x, double y) {
  // Pre-increment, so the new id is one past the last one handed out: a lastInstanceId of 100005
  // gives 100006.
  const std::int32_t id = ++rt.lastInstanceId;
  return rt.instances.add(std::make_unique<CInstance>(CInstance::Create(world(rt), id, objectIndex, x, y)));
}

CInstance* CreateInstance(Runtime& rt, std::int32_t objectIndex, double x, double y) {
  if (!world(rt).objects.exists(objectIndex)) {
    script::ReportActionError(rt, "Creating instance for non-existing object: " + std::to_string(objectIndex), false);
    return nullptr;
  }
  CInstance& instance = AddInstance(rt, objectIndex, x, y);
  // Self and other are both the new instance, and the event runs once it is already in the list.
  PerformEvent(rt, &instance, &instance, ev_create, 0);
  return &instance;
}

CInstance& CopyInstance(Runtime& rt, CInstance& instance, bool runCreateEvent) {
  CInstance& copy = AddInstance(rt, instance.object_index, instance.x, instance.y);
  // CopyFrom overwrites the id as well, so the fresh id is saved here and put back after the copy;
  // without this the copy would share the source's id.
  const std::int32_t id = copy.id;
  copy.CopyFrom(instance);
  copy.id = id;
  if (runCreateEvent) PerformEvent(rt, &copy, &copy, ev_create, 0);
  return copy;
}

void DestroyInstance(Runtime& rt, CInstance& instance) {
  PerformEvent(rt, &instance, &instance, ev_destroy, 0);
  instance.destroyed = true;
}

void ChangeInstance(Runtime& rt, CInstance& instance, std::int32_t objectIndex, bool runEvents) {
  World& w = world(rt);
  if (!w.objects.exists(objectIndex)) {
    script::ReportActionError(rt, "Asking to change into non-existing object: " + std::to_string(objectIndex), false);
    return;
  }
  // The destroy event runs on the old instance before its replacement exists.
  if (runEvents) PerformEvent(rt, &instance, &instance, ev_destroy, 0);
  CInstance& changed = AddInstance(rt, objectIndex, instance.x, instance.y);
  changed.CopyFrom(instance);  // the id included: the change keeps it
  // The copy brought the old object index along, so the object is set again after it.
  changed.setObject(w, objectIndex);
  // Only flagged: until it is removed, the old and the changed instance hold the same id.
  instance.destroyed = true;
  if (runEvents) PerformEvent(rt, &changed, &changed, ev_create, 0);
}

void SetSpriteChecked(Runtime& rt, CInstance& instance, std::int32_t sprite) {
  World& w = world(rt);
  if (!w.sprite(sprite)) {
    script::ReportActionError(rt, "Setting instance to non-existing sprite: " + std::to_string(sprite), false);
    return;
  }
  instance.setSprite(w, sprite);
}

std::int32_t CountInstances(Runtime& rt, std::int32_t who) {
  std::int32_t n = 0;
  if (who == script::kAll) {
    for (std::size_t i = 0; i < rt.instances.count(); ++i) n += rt.instances.at(i).destroyed ? 0 : 1;
  } else if (who >= kFirstInstanceId) {
    n = rt.instances.find(who) ? 1 : 0;
  } else {
    for (const CInstance* i : rt.instances.family(who)) n += i->destroyed ? 0 : 1;
  }
  return n;
}

}  // namespace tessaly::world
