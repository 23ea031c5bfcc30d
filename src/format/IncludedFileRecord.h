#pragma once
#include "base/CStream.h"

namespace tessaly::format {

// STUB: to be replaced by the real record.
struct IncludedFileRecord {
  bool operator==(const IncludedFileRecord&) const = default;
};

void read(base::CStream& s, IncludedFileRecord& record);
void write(base::CStream& s, const IncludedFileRecord& record);

}  // namespace tessaly::format
