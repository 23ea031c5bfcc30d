#pragma once
#include "base/CStream.h"

namespace tessaly::format {

// STUB: to be replaced by the real record.
struct ObjectRecord {
  bool operator==(const ObjectRecord&) const = default;
};

void read(base::CStream& s, ObjectRecord& record);
void write(base::CStream& s, const ObjectRecord& record);

}  // namespace tessaly::format
