#include "world/RoomTable.h"

#include <utility>

namespace tessaly::world {

std::int32_t RoomTable::add() { return ResourceSlots::add(std::make_unique<CRoom>(objects_)); }

std::int32_t RoomTable::duplicate(std::int32_t index) {
  const CRoom* source = get(index);
  return source ? ResourceSlots::add(std::make_unique<CRoom>(*source)) : -1;
}

bool RoomTable::assign(std::int32_t target, std::int32_t source) {
  if (target < 0 || target >= count() || source < 0 || source >= count()) return false;
  const CRoom* from = get(source);
  put(target, from ? std::make_unique<CRoom>(*from) : std::make_unique<CRoom>(objects_));
  return true;
}

// Not found in the order: the entry before the last (a quirk of the original search, kept).
std::int32_t RoomTable::previous(std::int32_t room) const {
  const auto n = order.size();
  if (n < 2) return -1;
  for (std::size_t p = 1; p < n; ++p)
    if (order[p] == room) return order[p - 1];
  return order[n - 2];
}

// Not found in the order: the second entry (the same quirk mirrored).
std::int32_t RoomTable::next(std::int32_t room) const {
  const auto n = order.size();
  if (n < 2) return -1;
  for (std::size_t p = n - 1; p-- > 0;)
    if (order[p] == room) return order[p + 1];
  return order[1];
}

}  // namespace tessaly::world
