#pragma once
#include <cstdint>

#include "script/LocalVariables.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::script {

class CInstance;

inline constexpr std::int32_t kSelf = -1;
inline constexpr std::int32_t kOther = -2;
inline constexpr std::int32_t kAll = -3;
inline constexpr std::int32_t kNoone = -4;
inline constexpr std::int32_t kGlobal = -5;
inline constexpr std::int32_t kLocal = -7;

// Where a variable access by reference lands.
struct AccessContext {
  CInstance* self;
  CInstance* other;
  LocalVariables* locals;
};

// Reading gives false when the value is missing (uninitialised reads as 0 are the caller's rule
// already applied: with that setting on a missing value reads as real 0 and counts as found).
bool InstanceGet(Runtime& rt, CInstance& instance, std::int32_t id, std::int32_t c, RValue& out);
bool InstanceSet(Runtime& rt, CInstance& instance, std::int32_t id, std::int32_t c, const RValue& value);
bool ReferenceGet(Runtime& rt, AccessContext& ctx, std::int32_t reference, std::int32_t id, std::int32_t c, RValue& out);
bool ReferenceSet(Runtime& rt, AccessContext& ctx, std::int32_t reference, std::int32_t id, std::int32_t c,
                  const RValue& value);

}  // namespace tessaly::script
