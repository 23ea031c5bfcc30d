#pragma once
#include <cstdint>
#include <vector>

#include "base/CStream.h"
#include "format/EventRecord.h"

namespace tessaly::format {

inline constexpr std::int32_t kObjectRecordVersion = 430;

// An object as stored: its defaults for new instances and its events, grouped by event type.
struct ObjectRecord {
  struct Event {
    std::int32_t number = 0;  // never negative: a negative number closes its type's list
    EventRecord event;
    bool operator==(const Event&) const = default;
  };

  std::int32_t spriteIndex = -1;
  bool solid = false;
  bool visible = true;
  std::int32_t depth = 0;
  bool persistent = false;
  std::int32_t parentIndex = -1;
  std::int32_t maskIndex = -1;
  // Index = event type, up to the last type stored (the editor stores all twelve). Within a type
  // the events keep file order; a number stored twice is left for the object table to merge.
  std::vector<std::vector<Event>> events;

  bool operator==(const ObjectRecord&) const = default;
};

// From the version word on; another version throws format::FormatError, and so does writing a
// negative event number, which would end its list early when read back.
void read(base::CStream& s, ObjectRecord& record);
void write(base::CStream& s, const ObjectRecord& record);

}  // namespace tessaly::format
