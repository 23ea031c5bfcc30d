/*
 * Keeps the built-in functions in registration order, so each function's id is its position in the
 * list, and find scans that list.
 */
#include "script/FunctionRegistry.h"

namespace tessaly::script {

void FunctionRegistry::RegisterFunction(std::string_view name, BuiltinHandler handler, int argumentCount,
                                        ArgumentReading reading) {
  // Duplicate names are kept; find returns the first of them.
  functions_.push_back({std::string(name), handler, argumentCount, reading});
}

void FunctionRegistry::registerFamily(std::span<const FunctionSpec> family, ArgumentReading reading) {
  // Every member of a family gets the same reading mode.
  for (const FunctionSpec& f : family) RegisterFunction(f.name, f.handler, f.argumentCount, reading);
}

std::int32_t FunctionRegistry::find(std::string_view name) const {
  for (std::size_t i = 0; i < functions_.size(); ++i)
    if (functions_[i].name == name) return static_cast<std::int32_t>(i);
  return -1;
}

}  // namespace tessaly::script
