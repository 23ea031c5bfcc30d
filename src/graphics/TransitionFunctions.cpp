/*
 * Implements the script functions that define and test transition kinds. transition_define
 * resolves a function name, scripts first and then built-in functions, and records the function id
 * under a kind number in the graphics transition state.
 */
#include "graphics/TransitionFunctions.h"

#include <cmath>

#include "script/Arguments.h"
#include "graphics/Graphics.h"
#include "runtime/Runtime.h"

namespace tessaly::graphics {

namespace {

using script::Call;
using script::RValue;

// Scripts first, then the built-in functions; extension functions are not among the names yet.
std::int32_t findFunction(const Runtime& rt, std::string_view name) {
  if (const std::int32_t script = rt.scripts.ScriptIndexOf(name); script >= 0)
    return script::kScriptFunctionBase + script;
  return rt.functions.find(name);
}

void transition_define(Call& call, RValue& result) {
  const std::string name(script::textArg(call, 1));
  const std::int32_t function = findFunction(call.rt, name);
  // An unknown name defines nothing and leaves the result unchanged.
  if (function < 0) return;
  result.setReal(1);
  const double kind = std::nearbyint(realArg(call, 0));
  // The result is already 1 here, so a name that resolves with a kind outside 1 to 999999 reports
  // success without defining anything.
  if (kind > 0 && kind < 1000000)
    graphics(call.rt).transitions.define(static_cast<std::int32_t>(kind), function, name);
}

void transition_exists(Call& call, RValue& result) {
  result.setReal(graphics(call.rt).transitions.valid(script::toInt64(realArg(call, 0))) ? 1 : 0);
}

constexpr script::FunctionSpec kFunctions[] = {
    {"transition_define", transition_define, 2},
    {"transition_exists", transition_exists, 1},
};

}  // namespace

std::span<const script::FunctionSpec> transitionFunctions() {
  return kFunctions;
}

}  // namespace tessaly::graphics
