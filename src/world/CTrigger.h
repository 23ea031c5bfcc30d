#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "script/CCode.h"

namespace tessaly::world {

inline constexpr std::int32_t kTriggerMiddle = 0;
inline constexpr std::int32_t kTriggerBegin = 1;
inline constexpr std::int32_t kTriggerEnd = 2;

// A user-defined event: its condition runs for every instance with the trigger's event at one
// moment of the step, and the event runs where it holds.
struct CTrigger {
  std::string name;
  std::string condition;
  std::shared_ptr<const script::CCode> compiled;  // none until prepared
  std::int32_t moment = kTriggerBegin;
  std::string constantName;
};

}  // namespace tessaly::world
