#pragma once
#include "base/CStream.h"

namespace tessaly::format {

// STUB: to be replaced by the real record.
struct SoundRecord {
  bool operator==(const SoundRecord&) const = default;
};

void read(base::CStream& s, SoundRecord& record);
void write(base::CStream& s, const SoundRecord& record);

}  // namespace tessaly::format
