#pragma once
#include "base/CStream.h"

namespace tessaly::format {

// STUB: to be replaced by the real record.
struct ImageRecord {
  bool operator==(const ImageRecord&) const = default;
};

void read(base::CStream& s, ImageRecord& record);
void write(base::CStream& s, const ImageRecord& record);

}  // namespace tessaly::format
