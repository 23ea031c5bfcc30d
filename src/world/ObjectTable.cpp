/*
 * Looks up object events and walks parent chains over the slot table. event checks the bounds and
 * the emptiness of an object's own event; ownChain climbs the parent chain to the first object
 * that has that event, and inherited adds the collision rule that also climbs the other object's
 * chain. Every walk stops at a missing object or after kMaxChain links.
 */
#include "world/ObjectTable.h"

#include <utility>

namespace tessaly::world {

namespace {
// Parent chains are walked at most this far, so a cycle written into a game file cannot hang.
constexpr int kMaxChain = 100000;
}  // namespace

std::int32_t ObjectTable::parentOf(std::int32_t index) const {
  const CObject* o = get(index);
  return o ? o->parent_index : -1;
}

const CEvent* ObjectTable::event(std::int32_t index, std::int32_t type, std::int32_t number) const {
  const CObject* o = get(index);
  if (!o || type < 0 || type >= kEventTypeCount || number < 0) return nullptr;
  const auto& events = o->events[static_cast<std::size_t>(type)];
  if (static_cast<std::size_t>(number) >= events.size()) return nullptr;
  const CEvent* e = events[static_cast<std::size_t>(number)].get();
  // An event with no actions counts as absent.
  return hasActions(e) ? e : nullptr;
}

FoundEvent ObjectTable::ownChain(std::int32_t index, std::int32_t type, std::int32_t number) const {
  // Nearest first: the object itself, then its parent, and so on.
  for (int depth = 0; exists(index) && depth < kMaxChain; ++depth, index = parentOf(index))
    if (event(index, type, number))
      return {get(index)->events[static_cast<std::size_t>(type)][static_cast<std::size_t>(number)], index};
  return {};
}

FoundEvent ObjectTable::inherited(std::int32_t index, std::int32_t type, std::int32_t number) const {
  FoundEvent found = ownChain(index, type, number);
  // For a collision the number is the other object's index; only a collision with an existing
  // object searches further.
  if (found.event || type != ev_collision || !exists(number)) return found;
  // The nearest ancestor of the other object wins, found on the nearest object of this chain.
  std::int32_t ancestor = parentOf(number);
  for (int depth = 0; exists(ancestor) && depth < kMaxChain; ++depth, ancestor = parentOf(ancestor)) {
    found = ownChain(index, ev_collision, ancestor);
    if (found.event) return found;
  }
  return {};
}

bool ObjectTable::hasInheritedEventOfType(std::int32_t index, std::int32_t type) const {
  if (type < 0 || type >= kEventTypeCount) return false;
  for (int depth = 0; exists(index) && depth < kMaxChain; ++depth, index = parentOf(index))
    for (const auto& e : get(index)->events[static_cast<std::size_t>(type)])
      if (hasActions(e.get())) return true;
  return false;
}

bool ObjectTable::isAncestor(std::int32_t index, std::int32_t candidate) const {
  // The walk starts at the parent, so the object matches itself only when a cycle leads back to
  // it.
  std::int32_t a = parentOf(index);
  for (int depth = 0; exists(a) && depth < kMaxChain; ++depth, a = parentOf(a))
    if (a == candidate) return true;
  return false;
}

std::shared_ptr<CEvent>* ObjectTable::eventSlot(std::int32_t index, std::int32_t type, std::int32_t number) {
  CObject* o = get(index);
  if (!o || type < 0 || type >= kEventTypeCount || number < 0) return nullptr;
  auto& events = o->events[static_cast<std::size_t>(type)];
  // New slots are null; the returned pointer stays valid only until the array grows again.
  if (static_cast<std::size_t>(number) >= events.size()) events.resize(static_cast<std::size_t>(number) + 1);
  return &events[static_cast<std::size_t>(number)];
}

}  // namespace tessaly::world
