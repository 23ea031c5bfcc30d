#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/RValue.h"

namespace tessaly {
class Runtime;
namespace world {
class CInstance;
}
}  // namespace tessaly

namespace tessaly::script {

inline constexpr std::int32_t kUserVariableBase = 100000;
// Ids below this are routed to the built-in getters and setters inside an instance.
inline constexpr std::int32_t kBuiltinRoutingBound = 10000;
inline constexpr std::int32_t kMaxBuiltinVariables = 500;

// `index` is the combined array index (0 for a plain access). Built-ins that are not arrays ignore it.
using VariableGetter = bool (*)(Runtime& rt, world::CInstance* instance, std::int32_t index, RValue& out);
using VariableSetter = bool (*)(Runtime& rt, world::CInstance* instance, std::int32_t index, const RValue& value);

struct BuiltinVariable {
  std::string name;
  VariableGetter get;
  VariableSetter set;  // nullptr: read-only
  // The argument slot `argument0` ... `argument15` stand for, which code reads without the getter; -1 for
  // every other variable.
  std::int32_t argumentSlot = -1;
};

// Variable names to ids and back: built-ins 0..499 in registration order, user variables from
// 100000 in order of first sight. Only the compiler and the variable_* functions look names up.
class VariableNames {
 public:
  // False (and the entry dropped) when the table is full; only a build fault can do that.
  bool RegisterBuiltinVariable(std::string_view name, VariableGetter get, VariableSetter set,
                               std::int32_t argumentSlot = -1);
  std::int32_t VariableIdOf(std::string_view name);
  std::string VariableNameOf(std::int32_t id) const;
  std::int32_t builtinCount() const { return static_cast<std::int32_t>(builtins_.size()); }
  const BuiltinVariable* builtin(std::int32_t id) const {
    return id >= 0 && id < static_cast<std::int32_t>(builtins_.size()) ? &builtins_[static_cast<std::size_t>(id)] : nullptr;
  }
  static bool isBuiltinId(std::int32_t id) { return id < kUserVariableBase; }

 private:
  std::vector<BuiltinVariable> builtins_;
  std::vector<std::string> userNames_;
  std::unordered_map<std::string, std::int32_t> ids_;
};

}  // namespace tessaly::script
