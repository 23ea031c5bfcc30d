#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "script/CVariableList.h"

namespace tessaly::script {

// The local variables of one execution of a piece of code. Those the code declares with `var`
// live in numbered slots the compiler gave them, so reaching one is an index, not a search; a
// slot counts as missing until its first write. Other variables reached through the `local`
// reference at run time are kept by id.
class LocalVariables {
 public:
  explicit LocalVariables(std::span<const std::int32_t> slotIds)
      : slotIds_(slotIds), slots_(slotIds.size(), RVariable{kUnwritten, {}, {}}) {}

  RValue* FindSlot(std::size_t slot, std::int32_t c) {
    RVariable& v = slots_[slot];
    if (v.id == kUnwritten) return nullptr;
    return c == 0 ? &v.value : const_cast<RValue*>(elementOf(v, c));
  }
  RValue& Slot(std::size_t slot, std::int32_t c) {
    RVariable& v = slots_[slot];
    v.id = slotIds_[slot];
    return c == 0 ? v.value : grownElement(v, c);
  }

  // The same by variable id.
  const RValue* Find(std::int32_t id, std::int32_t c);
  RValue& Slot(std::int32_t id, std::int32_t c);

 private:
  static constexpr std::int32_t kUnwritten = -1;
  std::span<const std::int32_t> slotIds_;
  std::vector<RVariable> slots_;
  CVariableList others_;
};

}  // namespace tessaly::script
