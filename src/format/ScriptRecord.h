#pragma once
#include "base/CStream.h"

namespace tessaly::format {

// STUB: to be replaced by the real record.
struct ScriptRecord {
  bool operator==(const ScriptRecord&) const = default;
};

void read(base::CStream& s, ScriptRecord& record);
void write(base::CStream& s, const ScriptRecord& record);

}  // namespace tessaly::format
