#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ResourceSlots.h"
#include "world/CObject.h"

namespace tessaly::world {

// An event found for an object, and the object of its parent chain that owns it.
struct FoundEvent {
  EventRef event;
  std::int32_t owner = -1;
};

// The objects by index. A slot may be empty; every lookup checks the index and the slot.
class ObjectTable : public base::ResourceSlots<CObject> {
 public:
  // `names` are the object names among the other resource names.
  explicit ObjectTable(std::vector<std::string>& names) : ResourceSlots(names, "__newobject") {}
  // A new empty object named "__newobject" + index.
  std::int32_t add() { return ResourceSlots::add(CObject()); }
  // Empties the slot and forgets the name.
  bool remove(std::int64_t index) { return discard(index); }

  // The parent of an existing object, else -1.
  std::int32_t parentOf(std::int32_t index) const;
  // The object's own non-empty event, without inheritance.
  const CEvent* event(std::int32_t index, std::int32_t type, std::int32_t number) const;
  // The event that runs for the object, searched up its parent chain (and, for collisions, up
  // the other object's chain too).
  FoundEvent inherited(std::int32_t index, std::int32_t type, std::int32_t number) const;
  bool hasInheritedEventOfType(std::int32_t index, std::int32_t type) const;
  // True when `candidate` is in the object's parent chain, the object itself excluded.
  bool isAncestor(std::int32_t index, std::int32_t candidate) const;
  // Grows the type's array up to `number`; nullptr outside 0 <= type < 12, number >= 0 or for an
  // absent object.
  std::shared_ptr<CEvent>* eventSlot(std::int32_t index, std::int32_t type, std::int32_t number);

 private:
  FoundEvent ownChain(std::int32_t index, std::int32_t type, std::int32_t number) const;
};

}  // namespace tessaly::world
