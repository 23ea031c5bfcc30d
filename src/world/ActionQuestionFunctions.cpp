/*
 * The question actions, each of which sets its result to 1 or 0 through answer. Comparisons go
 * through compareBy, with an operation code taken from the arguments.
 */
#include <cmath>

#include "script/ErrorReport.h"
#include "runtime/Runtime.h"
#include "world/Conversions.h"
#include "world/Instances.h"
#include "world/World.h"
#include "world/WorldFunctions.h"

namespace tessaly::world {

namespace {

using script::Call;
using script::RValue;

void answer(RValue& result, bool yes) { result.setReal(yes ? 1 : 0); }

void action_if(Call& call, RValue& result) { answer(result, argFlag(call, 0)); }

void action_if_number(Call& call, RValue& result) {
  // The number of instances of object argument 0 is compared against argument 1, with argument 2
  // choosing the comparison.
  answer(result, compareBy<double>(argInt(call, 2), CountInstances(call.rt, argInt(call, 0)), argReal(call, 1)));
}

void action_if_dice(Call& call, RValue& result) {
  const double sides = argReal(call, 0);
  // A die with one side or fewer answers yes at once, before any random draw.
  if (sides <= 1) return answer(result, true);
  // The draw's range is sides times 1000, truncated to an integer and at least 1; for 6 sides it
  // is 6000.
  const auto range = static_cast<std::uint32_t>(std::max<std::int64_t>(1, script::toInt64(sides * 1000)));
  answer(result, call.rt.random.nextBelow(range) < 1001);
}

void action_if_variable(Call& call, RValue& result) {
  const RValue& a = call.args[0];
  const RValue& b = call.args[1];
  const std::int32_t operation = argInt(call, 2);
  // Arguments of different kinds, such as a real against a string, report an error and answer no.
  // Arguments of the same kind compare as numbers or as string views.
  if (a.kind != b.kind) {
    script::ReportActionError(call.rt, "Cannot compare arguments.", false);
    return answer(result, false);
  }
  answer(result, a.isReal() ? compareBy(operation, a.real, b.real) : compareBy(operation, a.str.view(), b.str.view()));
}

constexpr script::FunctionSpec kQuestionFunctions[] = {
    {"action_if", action_if, 1},
    {"action_if_number", action_if_number, 3},
    {"action_if_dice", action_if_dice, 1},
    {"action_if_variable", action_if_variable, 3},
};

}  // namespace

void registerQuestionActions(script::FunctionRegistry& registry) { registry.registerFamily(kQuestionFunctions); }

}  // namespace tessaly::world
