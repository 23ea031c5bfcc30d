#pragma once
#include "base/CStream.h"

namespace tessaly::format {

// STUB: to be replaced by the real record.
struct ConstantRecord {
  bool operator==(const ConstantRecord&) const = default;
};

void read(base::CStream& s, ConstantRecord& record);
void write(base::CStream& s, const ConstantRecord& record);

}  // namespace tessaly::format
