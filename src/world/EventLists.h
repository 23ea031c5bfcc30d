#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "world/CObject.h"

namespace tessaly::world {

class ObjectTable;

// For each event type and number, the ascending object indices that have or inherit that event;
// and the pairs of objects whose instances can collide with an event. The main loop walks these
// instead of asking every object.
class EventLists {
 public:
  void build(const ObjectTable& objects, std::int32_t triggerCount);
  // Empty for collisions and for numbers outside the type's range.
  std::span<const std::int32_t> objects(std::int32_t type, std::int32_t number) const;
  const std::vector<std::pair<std::int32_t, std::int32_t>>& collisionPairs() const { return pairs_; }

 private:
  std::array<std::vector<std::vector<std::int32_t>>, kEventTypeCount> lists_;
  std::vector<std::pair<std::int32_t, std::int32_t>> pairs_;
};

}  // namespace tessaly::world
