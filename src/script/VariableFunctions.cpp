// Variable access by name. "local" here means the calling instance's variables.
#include "script/CodeFunctions.h"
#include "script/Routing.h"
#include "runtime/Runtime.h"

namespace tessaly::script {

namespace {

// The combined index of arguments i (and j) after the name, or nothing after reporting a bad one.
std::optional<std::int32_t> combinedIndex(Call& call, int first, int count) {
  // Each index is rounded and must lie in 0..kArrayRowSize-1. Two indices combine as i *
  // kArrayRowSize + j, so (2, 5) gives 2 * kArrayRowSize + 5.
  std::int32_t c = 0;
  for (int k = 0; k < count; ++k) {
    const std::int64_t i = toInt64(call.args[first + k].real);
    // A bad index is reported and nothing is returned, so the caller neither reads nor writes.
    if (i >= kArrayRowSize) return ReportActionError(call.rt, "Array index >= 32000", false), std::nullopt;
    if (i < 0) return ReportActionError(call.rt, "Negative array index", false), std::nullopt;
    c = k == 0 ? static_cast<std::int32_t>(i) : c * kArrayRowSize + static_cast<std::int32_t>(i);
  }
  return c;
}

// Argument 0 is the name. An unseen name gets a new user id here, so asking about it registers it.
std::int32_t idOf(Call& call) { return call.rt.names.VariableIdOf(call.args[0].str.view()); }

bool globalGet(Runtime& rt, std::int32_t id, std::int32_t c, RValue& out) {
  if (rt.globals.list().GetValue(id, c, out)) return true;
  if (!rt.settings.uninitializedAsZero) return false;
  out = RValue(0.0);
  return true;
}

template <int Indices>
void globalGetter(Call& call, RValue& result) {
  const auto c = combinedIndex(call, 1, Indices);
  // A missing variable gives real 0. After an index error, `result` is left as it was.
  if (c && !globalGet(call.rt, idOf(call), *c, result)) result = RValue(0.0);
}

template <int Indices>
void globalSetter(Call& call, RValue&) {
  // The value is the argument right after the indices, e.g. argument 3 for the array2 setter.
  if (const auto c = combinedIndex(call, 1, Indices)) call.rt.globals.list().SetValue(idOf(call), *c, call.args[1 + Indices]);
}

template <int Indices>
void localGetter(Call& call, RValue& result) {
  const auto c = combinedIndex(call, 1, Indices);
  // Without a calling instance the read gives real 0.
  if (c && !(call.self && InstanceGet(call.rt, *call.self, idOf(call), *c, result))) result = RValue(0.0);
}

template <int Indices>
void localSetter(Call& call, RValue&) {
  const auto c = combinedIndex(call, 1, Indices);
  // Without a calling instance the write is dropped, and a failed built-in write is ignored.
  if (c && call.self) InstanceSet(call.rt, *call.self, idOf(call), *c, call.args[1 + Indices]);
}

void variable_global_exists(Call& call, RValue& result) {
  RValue ignored;
  // Only index 0 is checked. With uninitialised-as-zero on, the read always succeeds, so every
  // name counts as existing.
  result.real = globalGet(call.rt, idOf(call), 0, ignored) ? 1 : 0;
}

void variable_local_exists(Call& call, RValue& result) {
  RValue ignored;
  // As for globals, with uninitialised-as-zero on, every user variable counts as existing.
  result.real = call.self && InstanceGet(call.rt, *call.self, idOf(call), 0, ignored) ? 1 : 0;
}

// The last field is the argument count: the name, the indices, and for setters the value.
constexpr FunctionSpec kVariableFunctions[] = {
    {"variable_global_exists", variable_global_exists, 1},
    {"variable_global_get", globalGetter<0>, 1},
    {"variable_global_array_get", globalGetter<1>, 2},
    {"variable_global_array2_get", globalGetter<2>, 3},
    {"variable_global_set", globalSetter<0>, 2},
    {"variable_global_array_set", globalSetter<1>, 3},
    {"variable_global_array2_set", globalSetter<2>, 4},
    {"variable_local_exists", variable_local_exists, 1},
    {"variable_local_get", localGetter<0>, 1},
    {"variable_local_array_get", localGetter<1>, 2},
    {"variable_local_array2_get", localGetter<2>, 3},
    {"variable_local_set", localSetter<0>, 2},
    {"variable_local_array_set", localSetter<1>, 3},
    {"variable_local_array2_set", localSetter<2>, 4},
};

}  // namespace

void registerVariableFunctions(FunctionRegistry& registry) { registry.registerFamily(kVariableFunctions); }

}  // namespace tessaly::script
