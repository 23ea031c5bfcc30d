/*
 * Registers the built-in variables that expose the running call's arguments. These are
 * argument_relative with no setter, the indexed argument, and one argumentN per slot. Every read
 * and write goes to the runtime's current argument slots. Every write also raises the used count
 * through markArgumentWritten.
 */
#include "script/BuiltinVariables.h"

#include <string>

#include "runtime/Runtime.h"

namespace tessaly::script {

namespace {

// argument[i] outside 0..15 (including any two-dimensional index) uses slot 0.
int argumentSlot(std::int32_t index) {
  // For example, argument[20] and argument[-1] both use slot 0.
  return index >= 0 && index < kMaxArguments ? index : 0;
}
void setArgumentSlot(Runtime& rt, int slot, const RValue& value) {
  rt.arguments[slot] = value;
  // Without this, a slot written at or beyond the used count would keep its value into the next
  // call, since clearFrom only resets slots below used.
  markArgumentWritten(rt.argumentsUsed, slot);
}

template <int Slot>
bool getArgument(Runtime& rt, world::CInstance*, std::int32_t, RValue& out) {
  out = rt.arguments[Slot];
  return true;
}
template <int Slot>
bool setArgument(Runtime& rt, world::CInstance*, std::int32_t, const RValue& value) {
  setArgumentSlot(rt, Slot, value);
  return true;
}

// Expands to one registration per slot, argument0 up to argument15 for sixteen slots. Each getter
// and setter has its slot fixed as a template argument, and the slot also goes in as the last
// parameter.
template <int... Slots>
void registerArgumentSlots(VariableNames& names, std::integer_sequence<int, Slots...>) {
  (names.RegisterBuiltinVariable("argument" + std::to_string(Slots), getArgument<Slots>, setArgument<Slots>, Slots),
   ...);
}

}  // namespace

// The registrations run in the order argument_relative, argument, then the numbered slots, and the
// ids follow from that order.
void registerBuiltinVariables(Runtime& rt) {
  VariableNames& names = rt.names;
  names.RegisterBuiltinVariable(
      "argument_relative",
      [](Runtime& rt, world::CInstance*, std::int32_t, RValue& out) {
        // The runtime's flag reads as real 1 or 0.
        out = RValue(rt.argumentRelative ? 1.0 : 0.0);
        return true;
      },
      nullptr);
  names.RegisterBuiltinVariable(
      "argument",
      [](Runtime& rt, world::CInstance*, std::int32_t index, RValue& out) {
        out = rt.arguments[argumentSlot(index)];
        return true;
      },
      [](Runtime& rt, world::CInstance*, std::int32_t index, const RValue& value) {
        setArgumentSlot(rt, argumentSlot(index), value);
        return true;
      });
  registerArgumentSlots(names, std::make_integer_sequence<int, kMaxArguments>{});
}

}  // namespace tessaly::script
