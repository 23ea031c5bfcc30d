/*
 * Stores the stack bottom first in one vector, so push and pop work at its end; the text form is
 * the kind number, the count, then the values from the bottom up.
 */
#include "datastructures/CDS_Stack.h"

#include "datastructures/TextForm.h"

namespace tessaly::datastructures {

script::RValue CDS_Stack::pop() {
  if (values_.empty()) return {};
  script::RValue top = std::move(values_.back());
  values_.pop_back();
  return top;
}

void CDS_Stack::write(base::CStream& s) const {
  s.WriteInteger(kTextKind);
  s.WriteInteger(static_cast<std::int32_t>(values_.size()));
  writeValues(s, values_);  // bottom up
}

bool CDS_Stack::read(base::CStream& s) {
  if (s.ReadInteger() != kTextKind) return false;
  return readValues(s, s.ReadInteger(), values_);
}

}  // namespace tessaly::datastructures
