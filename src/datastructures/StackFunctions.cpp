/*
 * Binds the script's ds_stack_ functions to stacks held in DataStructures::stacks, in the same way
 * as the queue functions. Shared KindFunctions helpers cover lifetime, size and text form, and
 * three stack-only functions act only when argument 0 finds a stack.
 */
#include "datastructures/Families.h"
#include "datastructures/KindFunctions.h"

namespace tessaly::datastructures {

namespace {

using Stacks = KindFunctions<CDS_Stack, &DataStructures::stacks>;

void push(script::Call& call, script::RValue&) {
  if (CDS_Stack* s = Stacks::find(call)) s->push(valueArg(call.args[1]));
}
void pop(script::Call& call, script::RValue& result) {
  // When no stack is found, result keeps whatever value it already held.
  if (CDS_Stack* s = Stacks::find(call)) result = s->pop();
}
void top(script::Call& call, script::RValue& result) {
  if (const CDS_Stack* s = Stacks::find(call)) result = s->top();
}

constexpr script::FunctionSpec kFunctions[] = {
    {"ds_stack_create", Stacks::create, 0},
    {"ds_stack_destroy", Stacks::destroy, 1},
    {"ds_stack_clear", Stacks::clear, 1},
    {"ds_stack_copy", Stacks::copy, 2},
    {"ds_stack_size", Stacks::size, 1},
    {"ds_stack_empty", Stacks::empty, 1},
    {"ds_stack_push", push, 2},
    {"ds_stack_pop", pop, 1},
    {"ds_stack_top", top, 1},
    {"ds_stack_write", Stacks::write, 1},
    {"ds_stack_read", Stacks::read, 2},
};

}  // namespace

std::span<const script::FunctionSpec> stackFunctions() {
  return kFunctions;
}

}  // namespace tessaly::datastructures
