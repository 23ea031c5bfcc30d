#pragma once
#include <cstdint>
#include <string>

#include "functions/Arguments.h"
#include "script/FunctionRegistry.h"
#include "script/RValue.h"

namespace tessaly::world {

// A value of the other kind reads as 0 or the empty string.
using functions::realOf;
inline std::int32_t intOf(const script::RValue& v) { return script::toInt32(realOf(v)); }
inline std::string textOf(const script::RValue& v) { return v.isString() ? v.str.str() : std::string(); }
// A built-in variable's boolean: true when the rounded value is greater than 0.5, so 0.5 (which
// rounds to 0) gives false.
inline bool boolOf(const script::RValue& v) { return script::toInt64(realOf(v)) > 0; }

// Arguments of built-in functions; a flag is true from 0.5 on.
inline double argReal(const script::Call& call, int i) { return functions::realArg(call, i); }
inline std::int32_t argInt(const script::Call& call, int i) { return intOf(call.args[i]); }
inline bool argFlag(const script::Call& call, int i) { return script::isTrue(realOf(call.args[i])); }
inline std::string argText(const script::Call& call, int i) { return textOf(call.args[i]); }

// The comparisons of the question actions: operation 1 smaller than, 2 larger than, anything
// else equal to.
template <class T>
bool compareBy(std::int32_t operation, const T& a, const T& b) {
  if (operation == 1) return a < b;
  if (operation == 2) return a > b;
  return a == b;
}

}  // namespace tessaly::world
