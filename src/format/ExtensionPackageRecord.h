#pragma once
#include "base/CStream.h"

namespace tessaly::format {

// STUB: to be replaced by the real record.
struct ExtensionPackageRecord {
  bool operator==(const ExtensionPackageRecord&) const = default;
};

void read(base::CStream& s, ExtensionPackageRecord& record);
void write(base::CStream& s, const ExtensionPackageRecord& record);

}  // namespace tessaly::format
