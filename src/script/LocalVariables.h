#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "script/Bytecode.h"
#include "script/CVariableList.h"

namespace tessaly::script {

// The local variables of one execution of a piece of code. Those the code names through the
// constant reference `local` (its `var` locals) live in the frame's registers, a register holding
// kUnset until its first write; their array rows are kept here. Other variables reached through
// the `local` reference at run time are kept by id.
class LocalVariables {
 public:
  // Takes the registers of a new execution: registers[k] is the local localIds[k], unwritten.
  void bind(std::span<const std::int32_t> localIds, RValue* registers) {
    ids_ = localIds;
    registers_ = registers;
    for (std::size_t k = 0; k < ids_.size(); ++k) registers_[k].kind = kUnset;
  }
  // Lets go of what an execution kept beside its registers.
  void release() {
    if (!kept_) return;
    rows_.clear();
    others_.Clear();
    kept_ = false;
  }

  // Element e of local k; nullptr when it is missing.
  RValue* FindSlot(std::size_t k, Element e) {
    RValue& value = registers_[k];
    if (value.kind == kUnset) return nullptr;
    if ((e.row | e.column) == 0) return &value;
    return k < rows_.size() ? const_cast<RValue*>(elementIn(value, rows_[k], e)) : nullptr;
  }
  // The storage of element e of local k, the local and its rows created as a write creates them.
  RValue& Slot(std::size_t k, Element e);

  // The same by variable id.
  const RValue* Find(std::int32_t id, std::int32_t c);
  RValue& Slot(std::int32_t id, std::int32_t c);

 private:
  std::span<const std::int32_t> ids_;
  RValue* registers_ = nullptr;
  std::vector<ArrayRows> rows_;  // by local, as far as any has rows
  CVariableList others_;
  bool kept_ = false;  // rows_ or others_ may hold something
};

}  // namespace tessaly::script
