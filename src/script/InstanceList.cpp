/*
 * Owns a room's instances in an active and an inactive list and keeps two lookup indexes over the
 * active ones, one by exact object and one by every ancestor object. The indexes hold raw pointers
 * into the owned instances, so each operation that frees instances or moves them between lists
 * ends with rebuildIndexes. That call bumps the revision and re-enters every active instance in
 * list order. find checks the positions of its last two hits before scanning.
 */
#include "script/InstanceList.h"

#include <algorithm>


namespace tessaly::script {

namespace {

std::vector<std::unique_ptr<CInstance>> deepCopy(const std::vector<std::unique_ptr<CInstance>>& list) {
  std::vector<std::unique_ptr<CInstance>> copy;
  copy.reserve(list.size());
  // A new CInstance is built from each one, so the two lists own separate instances.
  for (const auto& i : list) copy.push_back(std::make_unique<CInstance>(*i));
  return copy;
}

}  // namespace

InstanceList::InstanceList(const InstanceList& other)
    : objects_(other.objects_), active_(deepCopy(other.active_)), inactive_(deepCopy(other.inactive_)) {
  // The copy's indexes start empty and must be filled with pointers to the new instances.
  rebuildIndexes();
}

InstanceList& InstanceList::operator=(const InstanceList& other) {
  // Builds the full copy first and then move-assigns it, so a copy that throws leaves this list
  // unchanged.
  if (this != &other) *this = InstanceList(other);
  return *this;
}

void InstanceList::addTo(std::vector<std::vector<CInstance*>>& index, std::int32_t objectIndex, CInstance* instance) {
  // Negative object indexes are not indexed; otherwise the outer vector grows to cover the index,
  // e.g. object 7 on a 3-entry index resizes it to 8.
  if (objectIndex < 0) return;
  const auto i = static_cast<std::size_t>(objectIndex);
  if (i >= index.size()) index.resize(i + 1);
  index[i].push_back(instance);
}

void InstanceList::enter(CInstance* instance) {
  const std::int32_t object = instance->object_index;
  // With a context, an instance whose object the context does not know goes into neither index.
  if (objects_ && !objects_->objectDefaults(object)) return;
  addTo(exact_, object, instance);
  if (!objects_) {
    addTo(family_, object, instance);
    return;
  }
  // Under its own object, then under each ancestor; the bound stops a corrupt parent cycle.
  std::int32_t a = object;
  for (int depth = 0; depth < 100000; ++depth) {
    const ObjectDefaults* o = objects_->objectDefaults(a);
    if (!o) break;
    addTo(family_, a, instance);
    a = o->parent_index;
  }
}

CInstance& InstanceList::add(std::unique_ptr<CInstance> instance) {
  CInstance* raw = instance.get();
  active_.push_back(std::move(instance));
  enter(raw);
  return *raw;
}

CInstance& InstanceList::addInactive(std::unique_ptr<CInstance> instance) {
  return *inactive_.emplace_back(std::move(instance));
}

CInstance* InstanceList::find(std::int32_t id) {
  auto hit = [&](std::size_t pos) {
    return pos < active_.size() && active_[pos]->id == id && !active_[pos]->destroyed;
  };
  // A cached position may hold another instance after the list has changed, so the id and
  // destroyed checks decide whether it still counts.
  if (hit(recentHit_)) return active_[recentHit_].get();
  if (hit(olderHit_)) return active_[olderHit_].get();
  // When both cached positions miss, the recent hit becomes the older one before the scan, so a
  // new hit pushes out the oldest.
  olderHit_ = recentHit_;
  for (std::size_t pos = active_.size(); pos-- > 0;) {
    if (active_[pos]->id != id || active_[pos]->destroyed) continue;
    recentHit_ = pos;
    return active_[pos].get();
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

bool InstanceList::removeDestroyed() {
  const std::size_t before = active_.size();
  std::erase_if(active_, [](const std::unique_ptr<CInstance>& i) { return i->destroyed; });
  if (active_.size() == before) return false;
  // The erased instances were freed, so the index pointers to them must be dropped.
  rebuildIndexes();
  return true;
}

void InstanceList::updateActivation() {
  auto split = [](std::vector<std::unique_ptr<CInstance>>& from, std::vector<std::unique_ptr<CInstance>>& to,
                  bool leaving) {
    std::vector<std::unique_ptr<CInstance>> stay;
    for (auto& i : from) (i->deactivated == leaving ? to : stay).push_back(std::move(i));
    from = std::move(stay);
  };
  const bool deactivate = std::any_of(active_.begin(), active_.end(), [](auto& i) { return i->deactivated; });
  const bool reactivate = std::any_of(inactive_.begin(), inactive_.end(), [](auto& i) { return !i->deactivated; });
  if (!deactivate && !reactivate) return;
  // Reactivated instances go first, so that ones deactivated in the same call are not moved back.
  if (reactivate) split(inactive_, active_, false);
  if (deactivate) split(active_, inactive_, true);
  rebuildIndexes();
}

void InstanceList::sortByDepth() {
  auto deeper = [](const std::unique_ptr<CInstance>& a, const std::unique_ptr<CInstance>& b) {
    return a->depth > b->depth;
  };
  // An already ordered list costs one pass and no reordering.
  if (std::is_sorted(active_.begin(), active_.end(), deeper)) return;
  std::stable_sort(active_.begin(), active_.end(), deeper);
}

void InstanceList::rebuildIndexes() {
  ++revision_;
  for (auto* index : {&exact_, &family_})
    for (auto& list : *index) list.clear();
  for (const auto& i : active_) enter(i.get());
}

void InstanceList::clear() {
  active_.clear();
  inactive_.clear();
  rebuildIndexes();
}

}  // namespace tessaly::script
