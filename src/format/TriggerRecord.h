#pragma once
#include "base/CStream.h"

namespace tessaly::format {

// STUB: to be replaced by the real record.
struct TriggerRecord {
  bool operator==(const TriggerRecord&) const = default;
};

void read(base::CStream& s, TriggerRecord& record);
void write(base::CStream& s, const TriggerRecord& record);

}  // namespace tessaly::format
