#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "script/RValue.h"
#include "runtime/Runtime.h"
#include "script/VariableNames.h"
#include "world/Conversions.h"
#include "world/World.h"

namespace tessaly::world {

class CInstance;

// One built-in variable of a theme's table; WorldVariables registers them in the fixed order.
struct VariableSpec {
  const char* name;
  script::VariableGetter get;
  script::VariableSetter set;  // nullptr: read-only
};

std::span<const VariableSpec> instanceVariables();
std::span<const VariableSpec> roomVariables();
std::span<const VariableSpec> gameVariables();

inline bool give(script::RValue& out, double value) {
  out = script::RValue(value);
  return true;
}
inline bool give(script::RValue& out, const std::string& value) {
  out = script::RValue(script::RString(value));
  return true;
}

inline World& worldOf(Runtime& rt, CInstance*) { return world(rt); }

// Plain fields of a state object reached through `Of`, read and written with the conversions.
template <class State, State& (*Of)(Runtime&, CInstance*), auto Field>
bool getField(Runtime& rt, CInstance* i, std::int32_t, script::RValue& out) {
  const auto& value = Of(rt, i).*Field;
  if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) return give(out, value);
  else return give(out, static_cast<double>(value));
}

template <class State, State& (*Of)(Runtime&, CInstance*), auto Field>
bool setField(Runtime& rt, CInstance* i, std::int32_t, const script::RValue& v) {
  auto& field = Of(rt, i).*Field;
  using T = std::decay_t<decltype(field)>;
  if constexpr (std::is_same_v<T, std::string>) field = textOf(v);
  else if constexpr (std::is_same_v<T, bool>) field = boolOf(v);
  else if constexpr (std::is_same_v<T, double>) field = realOf(v);
  else field = intOf(v);
  return true;
}

}  // namespace tessaly::world
