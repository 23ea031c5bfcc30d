#pragma once
#include <cstdint>

#include "script/Arguments.h"
#include "script/RValue.h"

// Values and arguments are read the language's way (script/Arguments.h, found by argument-
// dependent lookup); these are the world's own readings on top.
namespace tessaly::world {

// A built-in variable's boolean: true when the rounded value is greater than 0.5, so 0.5 (which
// rounds to 0) gives false.
inline bool boolOf(const script::RValue& v) { return script::toInt64(script::realOf(v)) > 0; }

// The comparisons of the question actions: operation 1 smaller than, 2 larger than, anything
// else equal to.
template <class T>
bool compareBy(std::int32_t operation, const T& a, const T& b) {
  if (operation == 1) return a < b;
  if (operation == 2) return a > b;
  return a == b;
}

}  // namespace tessaly::world
