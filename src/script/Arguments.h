#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/FileNames.h"
#include "script/FunctionRegistry.h"
#include "script/RValue.h"

// How every built-in function reads its arguments: a value of the other kind reads as the
// default of the kind asked for (0 or the empty string), whatever a reused value still holds in
// its other field; integers are rounded to nearest, halves to even; flags are true from 0.5 on.
namespace tessaly::script {

inline double realOf(const RValue& v) { return v.isReal() ? v.real : 0.0; }
inline std::string_view textOf(const RValue& v) { return v.isString() ? v.str.view() : std::string_view{}; }
inline std::int32_t intOf(const RValue& v) { return toInt32(realOf(v)); }
inline std::int64_t int64Of(const RValue& v) { return toInt64(realOf(v)); }

inline double realArg(const Call& call, int i) { return realOf(call.args[i]); }
inline std::string_view textArg(const Call& call, int i) { return textOf(call.args[i]); }
// The low 32 bits of the rounded value, as the system's 32-bit integers take them.
inline std::int32_t intArg(const Call& call, int i) { return intOf(call.args[i]); }
inline std::int64_t int64Arg(const Call& call, int i) { return int64Of(call.args[i]); }
// An id or size of 32 bits: a value beyond them becomes -1 (nothing) rather than wrapping onto a
// valid id.
inline std::int32_t idArg(const Call& call, int i) {
  const std::int64_t v = int64Arg(call, i);
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  return v < kMin || v > kMax ? -1 : static_cast<std::int32_t>(v);
}
inline bool flagArg(const Call& call, int i) { return isTrue(realArg(call, i)); }
// A file name through the one translation of game file names.
inline std::string fileArg(const Call& call, int i) { return platform::translateFileName(textArg(call, i)).string(); }

}  // namespace tessaly::script
