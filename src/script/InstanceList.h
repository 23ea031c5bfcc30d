#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "script/CInstance.h"
#include "script/InstanceContext.h"

namespace tessaly::script {

// A room's instances: the active list in its order, the inactive list, and the two per-object
// indexes of the active list (exact object, and object with every descendant). The indexes hold
// active instances only, including those marked destroyed: readers skip those.
class InstanceList {
 public:
  // `objects` gives the parent chains for the family index; without it an instance is entered
  // under its own object only.
  explicit InstanceList(const InstanceContext* objects = nullptr) : objects_(objects) {}
  // Deep copies: every instance and its variables.
  InstanceList(const InstanceList& other);
  InstanceList& operator=(const InstanceList& other);
  InstanceList(InstanceList&&) noexcept = default;
  InstanceList& operator=(InstanceList&&) noexcept = default;

  CInstance& add(std::unique_ptr<CInstance> instance);
  // At the end of the inactive list, as a saved game restores it.
  CInstance& addInactive(std::unique_ptr<CInstance> instance);
  // The active instance with that id, not marked destroyed; nullptr when there is none.
  CInstance* find(std::int32_t id);
  std::span<CInstance* const> family(std::int32_t objectIndex) const;
  std::span<CInstance* const> exact(std::int32_t objectIndex) const;
  // Frees the instances marked destroyed, keeping the order of the rest; true when any went.
  bool removeDestroyed();
  // Moves instances whose deactivated flag disagrees with their list to the end of the other list.
  void updateActivation();
  // Non-increasing depth, stable; the indexes keep their order.
  void sortByDepth();
  void rebuildIndexes();
  void clear();

  // Changes whenever the indexes are rebuilt: positions in them then name other instances.
  std::uint64_t revision() const { return revision_; }

  std::size_t count() const { return active_.size(); }
  CInstance& at(std::size_t i) const { return *active_[i]; }
  std::size_t inactiveCount() const { return inactive_.size(); }
  CInstance& inactiveAt(std::size_t i) const { return *inactive_[i]; }

 private:
  void enter(CInstance* instance);
  static void addTo(std::vector<std::vector<CInstance*>>& index, std::int32_t objectIndex, CInstance* instance);

  const InstanceContext* objects_;
  std::vector<std::unique_ptr<CInstance>> active_;
  std::vector<std::unique_ptr<CInstance>> inactive_;
  std::vector<std::vector<CInstance*>> exact_;
  std::vector<std::vector<CInstance*>> family_;
  std::uint64_t revision_ = 0;
  // Positions in the active list of the last two id lookups that hit: code tends to address the
  // same few instances by id again and again.
  std::size_t recentHit_ = 0;
  std::size_t olderHit_ = 0;
};

}  // namespace tessaly::script
