/*
 * Creates the shared structure state on the runtime and registers ds_set_precision along with
 * every kind's function table; the subsystem entry at the end names this installer.
 */
#include "datastructures/DataStructures.h"

#include <cmath>

#include "datastructures/Families.h"
#include "datastructures/KindFunctions.h"
#include "runtime/Subsystem.h"

namespace tessaly::datastructures {

namespace {

void setPrecision(script::Call& call, script::RValue&) {
  // fabs makes a negative precision act as its size, so -0.01 becomes 0.01.
  call.rt.dataStructures->precision = std::fabs(realArg(call.args[0]));
}

constexpr script::FunctionSpec kFunctions[] = {
    {"ds_set_precision", setPrecision, 1},
};

}  // namespace

void installDataStructures(Runtime& rt) {
  // Assigning a fresh state destroys any earlier one together with all its structures.
  rt.dataStructures = std::make_unique<DataStructures>();
  for (auto family : {std::span<const script::FunctionSpec>(kFunctions), stackFunctions(), queueFunctions(),
                      listFunctions(), mapFunctions(), priorityFunctions(), gridFunctions()})
    rt.functions.registerFamily(family, script::ArgumentReading::OnlyItsOwn);
}

}  // namespace tessaly::datastructures

namespace tessaly::datastructures {

extern const runtime::Subsystem kSubsystem{"data structures", installDataStructures, {}, {}};

}  // namespace tessaly::datastructures
