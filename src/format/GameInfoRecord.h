#pragma once
#include "base/CStream.h"

namespace tessaly::format {

// STUB: to be replaced by the real record.
struct GameInfoRecord {
  bool operator==(const GameInfoRecord&) const = default;
};

void read(base::CStream& s, GameInfoRecord& record);
void write(base::CStream& s, const GameInfoRecord& record);

}  // namespace tessaly::format
