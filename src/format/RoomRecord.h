#pragma once
#include "base/CStream.h"

namespace tessaly::format {

// STUB: to be replaced by the real record.
struct RoomRecord {
  bool operator==(const RoomRecord&) const = default;
};

void read(base::CStream& s, RoomRecord& record);
void write(base::CStream& s, const RoomRecord& record);

}  // namespace tessaly::format
