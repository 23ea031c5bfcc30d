/*
 * Resolves a local by register index or by id, either to its register slot with its array rows or
 * to the by-id list, creating storage only on the write path.
 */
#include "script/LocalVariables.h"

#include <algorithm>

namespace tessaly::script {

RValue& LocalVariables::Slot(std::size_t k, Element e) {
  RValue& value = registers_[k];
  if (value.kind == kUnset) value.assignReal(0);  // a new variable holds the default value
  if ((e.row | e.column) == 0) return value;
  // Once rows exist, release has to clear them, so the flag is set before they grow.
  kept_ = true;
  if (k >= rows_.size()) rows_.resize(k + 1);
  return grownElementIn(value, rows_[k], e);
}

const RValue* LocalVariables::Find(std::int32_t id, std::int32_t c) {
  const auto at = std::find(ids_.begin(), ids_.end(), id);
  if (at != ids_.end()) return FindSlot(static_cast<std::size_t>(at - ids_.begin()), Element::of(c));
  // Ids without a register are looked up in the by-id list.
  return others_.Find(id, c);
}

RValue& LocalVariables::Slot(std::int32_t id, std::int32_t c) {
  const auto at = std::find(ids_.begin(), ids_.end(), id);
  if (at != ids_.end()) return Slot(static_cast<std::size_t>(at - ids_.begin()), Element::of(c));
  kept_ = true;
  return others_.Slot(id, c);
}

}  // namespace tessaly::script
