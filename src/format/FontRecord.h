#pragma once
#include "base/CStream.h"

namespace tessaly::format {

// STUB: to be replaced by the real record.
struct FontRecord {
  bool operator==(const FontRecord&) const = default;
};

void read(base::CStream& s, FontRecord& record);
void write(base::CStream& s, const FontRecord& record);

}  // namespace tessaly::format
