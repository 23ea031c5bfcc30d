#pragma once
#include "base/CStream.h"

namespace tessaly::format {

// STUB: to be replaced by the real record.
struct TimeLineRecord {
  bool operator==(const TimeLineRecord&) const = default;
};

void read(base::CStream& s, TimeLineRecord& record);
void write(base::CStream& s, const TimeLineRecord& record);

}  // namespace tessaly::format
