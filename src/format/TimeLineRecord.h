#pragma once
#include <cstdint>
#include <vector>

#include "base/CStream.h"
#include "format/EventRecord.h"

namespace tessaly::format {

inline constexpr std::int32_t kTimeLineRecordVersion = 500;

// The moments of a time line in file order; the editor writes their steps strictly ascending.
struct TimeLineRecord {
  struct Moment {
    std::int32_t step = 0;
    EventRecord event;
    bool operator==(const Moment&) const = default;
  };
  std::vector<Moment> moments;

  bool operator==(const TimeLineRecord&) const = default;
};

// From the version word on; another version throws format::FormatError.
void read(base::CStream& s, TimeLineRecord& record);
void write(base::CStream& s, const TimeLineRecord& record);

}  // namespace tessaly::format
