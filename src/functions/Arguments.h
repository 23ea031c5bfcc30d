#pragma once
#include <string_view>

#include "script/FunctionRegistry.h"

namespace tessaly::functions {

// An argument of the other kind reads as the default of the kind asked for (0 or the empty
// string), whatever a reused value still holds in its other field.
inline double realOf(const script::RValue& v) {
  return v.isReal() ? v.real : 0.0;
}
inline std::string_view textOf(const script::RValue& v) {
  return v.isString() ? v.str.view() : std::string_view{};
}

inline double realArg(const script::Call& call, int i) {
  return realOf(call.args[i]);
}
inline std::string_view textArg(const script::Call& call, int i) {
  return textOf(call.args[i]);
}

}  // namespace tessaly::functions
