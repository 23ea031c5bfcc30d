#pragma once
#include <cstdint>
#include <string>

#include "base/CStream.h"

namespace tessaly::format {

inline constexpr std::int32_t kScriptRecordVersion = 800;

struct ScriptRecord {
  std::string source;

  bool operator==(const ScriptRecord&) const = default;
};

// From the version word on; another version throws format::FormatError.
void read(base::CStream& s, ScriptRecord& record);
void write(base::CStream& s, const ScriptRecord& record);

}  // namespace tessaly::format
