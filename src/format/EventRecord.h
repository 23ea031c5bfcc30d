#pragma once
#include <cstdint>
#include <vector>

#include "base/CStream.h"
#include "format/ActionRecord.h"

namespace tessaly::format {

inline constexpr std::int32_t kEventRecordVersion = 400;

// The actions of one object event or time-line moment. An event of another version reads as empty
// without failing the load; the words after its version are then read as whatever follows it.
struct EventRecord {
  std::vector<ActionRecord> actions;

  bool operator==(const EventRecord&) const = default;
};

// From the version word on; only its actions can throw format::FormatError.
void read(base::CStream& s, EventRecord& record);
void write(base::CStream& s, const EventRecord& record);

}  // namespace tessaly::format
