#pragma once
#include "base/CStream.h"

namespace tessaly::format {

// STUB: to be replaced by the real record.
struct BackgroundRecord {
  bool operator==(const BackgroundRecord&) const = default;
};

void read(base::CStream& s, BackgroundRecord& record);
void write(base::CStream& s, const BackgroundRecord& record);

}  // namespace tessaly::format
