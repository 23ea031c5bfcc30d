#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/CObject.h"

namespace tessaly::world {

// An event found for an object, and the object of its parent chain that owns it.
struct FoundEvent {
  EventRef event;
  std::int32_t owner = -1;
};

// The objects by index. A slot may be empty; every lookup checks the index and the slot.
class ObjectTable {
 public:
  void clear();
  // Puts an object into slot `index`, growing the table with empty slots.
  void set(std::int32_t index, std::string name, std::unique_ptr<CObject> object);
  bool exists(std::int32_t index) const { return get(index) != nullptr; }
  const CObject* get(std::int32_t index) const;
  CObject* get(std::int32_t index);
  std::string name(std::int32_t index) const;  // "<undefined>" when absent
  std::int32_t count() const { return static_cast<std::int32_t>(objects_.size()); }
  // A new empty object named "__newobject" + index.
  std::int32_t add();
  bool remove(std::int32_t index);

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

  std::vector<std::unique_ptr<CObject>> objects_;
  std::vector<std::string> names_;
};

}  // namespace tessaly::world
