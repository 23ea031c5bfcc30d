/*
 * Builds lookup tables of which object indices have or inherit each event number, plus the list of
 * object pairs that have a collision event in either direction, using the object table's
 * inheritance queries. objects() then returns read-only views into these tables. The views show
 * the table as it was at the last build.
 */
#include "world/EventLists.h"

#include "world/ObjectTable.h"

namespace tessaly::world {

namespace {

// How many event numbers of each type have a list: keys and the other kinds stop at 128.
std::int32_t listedNumbers(std::int32_t type, std::int32_t triggerCount) {
  switch (type) {
    case ev_create:
    case ev_destroy:
    case ev_draw: return 1;
    case ev_alarm: return 13;
    case ev_step: return 17;
    case ev_collision: return 0;
    case ev_trigger: return triggerCount;
    default: return 129;
  }
}

}  // namespace

void EventLists::build(const ObjectTable& objects, std::int32_t triggerCount) {
  for (std::int32_t type = 0; type < kEventTypeCount; ++type) {
    auto& lists = lists_[static_cast<std::size_t>(type)];
    // A negative trigger count is clamped to zero lists. Collisions get no per-number lists
    // because their pairs are kept separately.
    lists.assign(static_cast<std::size_t>(std::max(0, listedNumbers(type, triggerCount))), {});
    for (std::size_t number = 0; number < lists.size(); ++number)
      for (std::int32_t k = 0; k < objects.count(); ++k)
        if (objects.exists(k) && objects.inherited(k, type, static_cast<std::int32_t>(number)).event)
          lists[number].push_back(k);
  }
  pairs_.clear();
  for (std::int32_t i = 0; i < objects.count(); ++i) {
    if (!objects.exists(i)) continue;
    // a starts at i, so each unordered pair appears once and an object can pair with itself. For
    // example, with objects 0 and 1 existing, the candidates are (0,0), (0,1) and (1,1).
    for (std::int32_t a = i; a < objects.count(); ++a)
      if (objects.exists(a) &&
          (objects.inherited(i, ev_collision, a).event || objects.inherited(a, ev_collision, i).event))
        pairs_.emplace_back(i, a);
  }
}

std::span<const std::int32_t> EventLists::objects(std::int32_t type, std::int32_t number) const {
  if (type < 0 || type >= kEventTypeCount || number < 0) return {};
  const auto& lists = lists_[static_cast<std::size_t>(type)];
  if (static_cast<std::size_t>(number) >= lists.size()) return {};
  return lists[static_cast<std::size_t>(number)];
}

}  // namespace tessaly::world
