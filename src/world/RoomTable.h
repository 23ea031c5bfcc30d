#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ResourceSlots.h"
#include "world/CRoom.h"

namespace tessaly::world {

// The room templates by index, and the room order. A slot may be empty.
class RoomTable : public base::ResourceSlots<CRoom> {
 public:
  // `names` are the room names among the other resource names; new rooms' instances find their
  // objects through `objects`.
  RoomTable(std::vector<std::string>& names, const script::InstanceContext* objects)
      : ResourceSlots(names, "__newroom"), objects_(objects) {}

  // A new empty room named "__newroom" + index.
  std::int32_t add();
  // A new room holding a copy of room `index`; -1 when that room does not exist.
  std::int32_t duplicate(std::int32_t index);
  // The target becomes a copy of the source (a new empty room when the source slot is empty),
  // keeping its name; false when either index is outside the table.
  bool assign(std::int32_t target, std::int32_t source);

  std::vector<std::int32_t> order;
  std::int32_t first() const { return order.empty() ? -1 : order.front(); }
  std::int32_t last() const { return order.empty() ? -1 : order.back(); }
  std::int32_t previous(std::int32_t room) const;
  std::int32_t next(std::int32_t room) const;

 private:
  const script::InstanceContext* objects_;
};

}  // namespace tessaly::world
