/*
 * Holds a fixed table of kCount view ports and a running count of the active ones. set and clear
 * change the count only when an entry's active flag actually flips, so repeating either call never
 * counts an entry twice.
 */
#include "graphics/ViewPorts.h"

namespace tessaly::graphics {

namespace {
bool inRange(std::int32_t index) { return index >= 0 && index < ViewPorts::kCount; }
}  // namespace

void ViewPorts::set(std::int32_t index, const ViewPort& port) {
  if (!inRange(index)) return;
  ViewPort& entry = ports_[static_cast<std::size_t>(index)];
  if (!entry.active) ++active_;
  entry = port;
  entry.active = true;
}

void ViewPorts::clear(std::int32_t index) {
  if (!inRange(index)) return;
  ViewPort& entry = ports_[static_cast<std::size_t>(index)];
  if (entry.active) --active_;
  entry.active = false;
}

const ViewPort* ViewPorts::get(std::int32_t index) const {
  return inRange(index) ? &ports_[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace tessaly::graphics
