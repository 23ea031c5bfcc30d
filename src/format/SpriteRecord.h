#pragma once
#include "base/CStream.h"

namespace tessaly::format {

// STUB: to be replaced by the real record.
struct SpriteRecord {
  bool operator==(const SpriteRecord&) const = default;
};

void read(base::CStream& s, SpriteRecord& record);
void write(base::CStream& s, const SpriteRecord& record);

}  // namespace tessaly::format
