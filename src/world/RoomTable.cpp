#include "world/RoomTable.h"

#include <utility>

namespace tessaly::world {

void RoomTable::set(std::int32_t index, std::string name, std::unique_ptr<CRoom> room) {
  if (index < 0) return;
  const auto i = static_cast<std::size_t>(index);
  if (i >= rooms_.size()) {
    rooms_.resize(i + 1);
    names_.resize(i + 1);
  }
  rooms_[i] = std::move(room);
  names_[i] = std::move(name);
}

const CRoom* RoomTable::get(std::int32_t index) const {
  if (index < 0 || index >= count()) return nullptr;
  return rooms_[static_cast<std::size_t>(index)].get();
}

CRoom* RoomTable::get(std::int32_t index) { return const_cast<CRoom*>(std::as_const(*this).get(index)); }

std::string RoomTable::name(std::int32_t index) const {
  return exists(index) ? names_[static_cast<std::size_t>(index)] : std::string("<undefined>");
}

std::int32_t RoomTable::add() {
  const std::int32_t index = count();
  set(index, "__newroom" + std::to_string(index), std::make_unique<CRoom>(objects_));
  return index;
}

std::int32_t RoomTable::duplicate(std::int32_t index) {
  const CRoom* source = get(index);
  if (!source) return -1;
  const std::int32_t copy = count();
  set(copy, "__newroom" + std::to_string(copy), std::make_unique<CRoom>(*source));
  return copy;
}

bool RoomTable::assign(std::int32_t target, std::int32_t source) {
  if (target < 0 || target >= count() || source < 0 || source >= count()) return false;
  const CRoom* from = get(source);
  auto room = from ? std::make_unique<CRoom>(*from) : std::make_unique<CRoom>(objects_);
  rooms_[static_cast<std::size_t>(target)] = std::move(room);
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
