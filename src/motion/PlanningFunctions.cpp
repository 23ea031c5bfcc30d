/*
 * Binds the mp_ script functions to the planning steps and searches. Each wrapper reads its
 * arguments as reals and builds its Obstacles from the argument after the numbers: checkall for
 * the plain names, object for the _object names, chosen as a template parameter. It then writes
 * the planner's bool into the result as a real. When the call has no self instance the wrapper
 * does nothing and the result is left as it was. The path wrappers first look up the path in
 * argument 0. kFunctions pairs each name with its argument count, and planningFunctions hands out
 * that table.
 */
#include <algorithm>

#include "motion/InstanceSets.h"
#include "motion/MotionFamilies.h"
#include "motion/Planning.h"
#include "script/ErrorReport.h"
#include "runtime/Runtime.h"
#include "world/Conversions.h"

namespace tessaly::motion {

namespace {

using script::Call;
using script::RValue;
using world::argFlag;
using world::argInt;
using world::argReal;

// The obstacle argument i: checkall for the plain functions, an object for the _object ones.
Obstacles checkall(const Call& call, int i) {
  return {false, 0, argFlag(call, i)};
}
Obstacles object(const Call& call, int i) {
  // The object argument passes through selfOrOther with the call's self and other before becoming
  // the obstacle set.
  return {true, selfOrOther(argInt(call, i), call.self, call.other), false};
}

using ObstaclesArg = Obstacles (*)(const Call&, int);

template <ObstaclesArg Avoid>
void linearStep(Call& call, RValue& result) {
  if (call.self)
    result.setReal(LinearStep(call.rt, *call.self, argReal(call, 0), argReal(call, 1), argReal(call, 2),
                              Avoid(call, 3)));
}

template <ObstaclesArg Avoid>
void potentialStep(Call& call, RValue& result) {
  if (call.self)
    result.setReal(PotentialStep(call.rt, *call.self, argReal(call, 0), argReal(call, 1), argReal(call, 2),
                                 Avoid(call, 3)));
}

// The path argument of the path searches, reported when it does not exist.
CPath* targetPath(Call& call) {
  // The id is converted with toInt64. A null result means no path has that id.
  CPath* path = paths(call.rt).get(script::toInt64(argReal(call, 0)));
  if (!path) script::ReportActionError(call.rt, "Trying to assign to a non-existing path.", false);
  return path;
}

template <ObstaclesArg Avoid>
void linearPath(Call& call, RValue& result) {
  CPath* path = targetPath(call);
  // The path is looked up before self is checked, so a missing path is reported even when there is
  // no self.
  if (path && call.self)
    result.setReal(LinearPath(call.rt, *call.self, *path, argReal(call, 1), argReal(call, 2),
                              argReal(call, 3), Avoid(call, 4)));
}

template <ObstaclesArg Avoid>
void potentialPath(Call& call, RValue& result) {
  CPath* path = targetPath(call);
  if (path && call.self)
    result.setReal(PotentialPath(call.rt, *call.self, *path, argReal(call, 1), argReal(call, 2),
                                 argReal(call, 3), argReal(call, 4), Avoid(call, 5)));
}

void mp_potential_settings(Call& call, RValue&) {
  PotentialSettings& s = motionState(call.rt).potential;
  // Each turning setting is at least 1 (NaN included), so a search always turns on.
  s.maxrot = std::max(1.0, argReal(call, 0));
  s.rotstep = std::max(1.0, argReal(call, 1));
  s.ahead = std::max(1.0, argReal(call, 2));
  // The onspot flag is stored as given, with no lower bound.
  s.onspot = argFlag(call, 3);
}

// Each count is one more than the highest argument index its wrapper reads: the potential paths
// read 0 to 5, so 6.
constexpr script::FunctionSpec kFunctions[] = {
    {"mp_linear_step", linearStep<checkall>, 4},
    {"mp_linear_step_object", linearStep<object>, 4},
    {"mp_linear_path", linearPath<checkall>, 5},
    {"mp_linear_path_object", linearPath<object>, 5},
    {"mp_potential_settings", mp_potential_settings, 4},
    {"mp_potential_step", potentialStep<checkall>, 4},
    {"mp_potential_step_object", potentialStep<object>, 4},
    {"mp_potential_path", potentialPath<checkall>, 6},
    {"mp_potential_path_object", potentialPath<object>, 6},
};

}  // namespace

std::span<const script::FunctionSpec> planningFunctions() {
  return kFunctions;
}

}  // namespace tessaly::motion
