#pragma once
#include <cstdint>
#include <string>

#include "base/CStream.h"

namespace tessaly::format {

inline constexpr std::int32_t kTriggerRecordVersion = 800;

// A user-defined event: its condition is code evaluated for every instance with the trigger's
// event at one moment of the step.
struct TriggerRecord {
  std::string name;
  std::string condition;
  std::int32_t moment = 1;  // 0 middle of the step, 1 beginning, 2 end
  std::string constantName;

  bool operator==(const TriggerRecord&) const = default;
};

// From the version word on; another version throws format::FormatError.
void read(base::CStream& s, TriggerRecord& record);
void write(base::CStream& s, const TriggerRecord& record);

}  // namespace tessaly::format
