#pragma once
#include "base/CStream.h"

namespace tessaly::format {

// STUB: to be replaced by the real record.
struct PathRecord {
  bool operator==(const PathRecord&) const = default;
};

void read(base::CStream& s, PathRecord& record);
void write(base::CStream& s, const PathRecord& record);

}  // namespace tessaly::format
