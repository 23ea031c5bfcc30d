#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "world/CInstance.h"

namespace tessaly::world {

// The running room's instances: the active list in its order, and the two per-object indexes
// (exact object, and object with every descendant). The indexes hold active instances only,
// including those marked destroyed: readers skip those.
class InstanceList {
 public:
  // The parent of an object index, or a negative value when it has none; walks the family index.
  using ParentOf = std::function<std::int32_t(std::int32_t objectIndex)>;

  explicit InstanceList(ParentOf parentOf = {}) : parentOf_(std::move(parentOf)) {}

  CInstance& add(std::unique_ptr<CInstance> instance);
  // The active instance with that id, not marked destroyed; nullptr when there is none.
  CInstance* find(std::int32_t id);
  std::span<CInstance* const> family(std::int32_t objectIndex) const;
  std::span<CInstance* const> exact(std::int32_t objectIndex) const;
  // Removes the instances marked destroyed from every list.
  void removeDestroyed();

  std::size_t count() const { return active_.size(); }
  CInstance& at(std::size_t i) const { return *active_[i]; }

 private:
  static void addTo(std::vector<std::vector<CInstance*>>& index, std::int32_t objectIndex, CInstance* instance);

  ParentOf parentOf_;
  std::vector<std::unique_ptr<CInstance>> active_;
  std::vector<std::vector<CInstance*>> exact_;
  std::vector<std::vector<CInstance*>> family_;
  // Positions in the active list of the last two id lookups that hit: code tends to address the
  // same few instances by id again and again.
  std::size_t recentHit_ = 0;
  std::size_t olderHit_ = 0;
};

}  // namespace tessaly::world
