/*
 * Maps variable names to ids in one shared table. Built-ins get ids from 0 in registration order,
 * and any other name gets the next id from kUserVariableBase when it is first looked up.
 * VariableNameOf goes back from an id to its name and gives placeholder text for ids it does not
 * know.
 */
#include "script/VariableNames.h"

namespace tessaly::script {

bool VariableNames::RegisterBuiltinVariable(std::string_view name, VariableGetter get, VariableSetter set,
                                            std::int32_t argumentSlot) {
  // Once kMaxBuiltinVariables entries exist, later ones are refused, so built-in ids stay below
  // kBuiltinRoutingBound.
  if (static_cast<std::int32_t>(builtins_.size()) >= kMaxBuiltinVariables) return false;
  const auto id = static_cast<std::int32_t>(builtins_.size());
  builtins_.push_back({std::string(name), get, set, argumentSlot});
  ids_.emplace(std::string(name), id);  // a repeated name keeps its first id, as a scan would
  return true;
}

std::int32_t VariableNames::VariableIdOf(std::string_view name) {
  const std::string key(name);
  // A built-in name returns its built-in id, so user code naming it reaches the built-in.
  if (auto it = ids_.find(key); it != ids_.end()) return it->second;
  // The first new name gets kUserVariableBase, and the next one gets kUserVariableBase + 1.
  const auto id = kUserVariableBase + static_cast<std::int32_t>(userNames_.size());
  userNames_.push_back(key);
  ids_.emplace(key, id);
  return id;
}

std::string VariableNames::VariableNameOf(std::int32_t id) const {
  // Every id below kUserVariableBase is looked up as a built-in; an id beyond those registered
  // gives the placeholder.
  if (isBuiltinId(id)) {
    const BuiltinVariable* b = builtin(id);
    return b ? b->name : "<unknown built-in variable>";
  }
  const std::int64_t k = static_cast<std::int64_t>(id) - kUserVariableBase;
  if (k >= static_cast<std::int64_t>(userNames_.size())) return "<unknown variable>";
  return userNames_[static_cast<std::size_t>(k)];
}

}  // namespace tessaly::script
