/*
 * Keeps the room's instances. add takes ownership, appends the instance to the active list and
 * enters its pointer in the exact index under its object, and in the family index under its object
 * and each ancestor that parentOf gives. find checks two cached positions before a backward scan.
 * removeDestroyed drops flagged instances from both indexes before erasing the owning pointers.
 */
#include "world/InstanceList.h"

#include <algorithm>

namespace tessaly::world {

void InstanceList::addTo(std::vector<std::vector<CInstance*>>& index, std::int32_t objectIndex, CInstance* instance) {
  // A negative object index is not indexed; a larger one grows the index to fit.
  if (objectIndex < 0) return;
  const auto i = static_cast<std::size_t>(objectIndex);
  if (i >= index.size()) index.resize(i + 1);
  index[i].push_back(instance);
}

CInstance& InstanceList::add(std::unique_ptr<CInstance> instance) {
  CInstance* raw = instance.get();
  active_.push_back(std::move(instance));
  addTo(exact_, raw->object_index, raw);
  // Entered under its own object, then under each ancestor; the bound stops a corrupt parent cycle.
  std::int32_t object = raw->object_index;
  for (int depth = 0; object >= 0 && depth < 100000; ++depth) {
    addTo(family_, object, raw);
    // Without parentOf, an instance is entered only under its own object.
    if (!parentOf_) break;
    object = parentOf_(object);
  }
  return *raw;
}

CInstance* InstanceList::find(std::int32_t id) {
  auto hit = [&](std::size_t pos) {
    return pos < active_.size() && active_[pos]->id == id && !active_[pos]->destroyed;
  };
  // The bound checks in hit matter because removeDestroyed can shrink the list below a cached
  // position.
  if (hit(recentHit_)) return active_[recentHit_].get();
  if (hit(olderHit_)) return active_[olderHit_].get();
  olderHit_ = recentHit_;
  // Scanning from the end finds the newest entry with that id first, and a match marked destroyed
  // returns null without searching further.
  for (std::size_t pos = active_.size(); pos-- > 0;) {
    if (active_[pos]->id != id) continue;
    recentHit_ = pos;
    return active_[pos]->destroyed ? nullptr : active_[pos].get();
  }
  return nullptr;
}

std::span<CInstance* const> InstanceList::family(std::int32_t objectIndex) const {
  if (objectIndex < 0 || static_cast<std::size_t>(objectIndex) >= family_.size()) return {};
  return family_[static_cast<std::size_t>(objectIndex)];
}

std::span<CInstance* const> InstanceList::exact(std::int32_t objectIndex) const {
  if (objectIndex < 0 || static_cast<std::size_t>(objectIndex) >= exact_.size()) return {};
  return exact_[static_cast<std::size_t>(objectIndex)];
}

void InstanceList::removeDestroyed() {
  auto gone = [](const CInstance* i) { return i->destroyed; };
  for (auto* index : {&exact_, &family_})
    for (auto& list : *index) std::erase_if(list, gone);
  // The indexes are filtered first because erasing from active_ destroys the instances their
  // pointers refer to.
  std::erase_if(active_, [&](const std::unique_ptr<CInstance>& i) { return gone(i.get()); });
}

}  // namespace tessaly::world
