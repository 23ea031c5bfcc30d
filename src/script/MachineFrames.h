#pragma once
// The frame operations of every call and return, inline in the interpreter's loop; internal to
// the machine's files.
#include "base/StackGuard.h"
#include "script/CCode.h"
#include "script/Interpreter.h"
#include "script/Machine.h"
#include "runtime/Runtime.h"

namespace tessaly::script {

[[gnu::always_inline]] inline Frame& Machine::push(const CCode& code, world::CInstance* self, world::CInstance* other) {
  if (depth_ == frames_.size()) [[unlikely]]
    frames_.push_back(std::make_unique<Frame>());
  Frame& f = *frames_[depth_++];
  const Program& program = code.program();
  f.code = &code;
  f.program = &program;
  f.registers = registers_.push(static_cast<std::size_t>(program.registerCount), f);
  f.locals.bind(program.localIds, f.registers + 1);
  f.access = {self, other, &f.locals};
  f.script = -1;
  f.resultTo = nullptr;
  f.callerArguments = nullptr;
  // Most code has no `with`: one test of the program then, none of the frame's list.
  if (program.withLevels != 0 && f.withs.size() < static_cast<std::size_t>(program.withLevels)) [[unlikely]]
    f.withs.resize(static_cast<std::size_t>(program.withLevels));
  return f;
}

// A finished frame keeps nothing alive: its registers let go of their strings.
[[gnu::always_inline]] inline void Machine::pop() {
  Frame& f = *frames_[--depth_];
  RValue* const registers = f.registers;
  for (std::int32_t i = 0, n = f.program->registerCount; i < n; ++i) registers[i].str.reset();
  registers_.pop(f);
  f.locals.release();
  if (f.callerArguments) {
    rt_.arguments = f.callerArguments;
    rt_.argumentsUsed = f.callerUsed;
    --rt_.scriptDepth;
  }
}

[[gnu::always_inline]] inline bool Machine::tooDeep() {
  if (rt_.scriptDepth < kMaxScriptDepth && base::currentStackAddress() >= rt_.stackFloor) [[likely]]
    return false;
  reportTooDeep();
  return true;
}

// The script's frame with the call's arguments as its argument slots; the script runs with the
// caller's self and other, its own locals, and a result that starts as real 0.
[[gnu::always_inline]] inline Frame& Machine::callFrom(Frame& caller, const Instr* call, CScript& script) {
  Frame& callee = push(*script.code, caller.access.self, caller.access.other);
  ArgumentSlots& slots = callee.arguments;
  const int count = call->n;
  for (int i = 0; i < count; ++i)
    slots.values[static_cast<std::size_t>(i)] = std::move(caller.registers[call->c + i]);
  slots.clearFrom(count);  // which also makes `count` the slots that may be other than real 0
  callee.script = call->b;
  callee.resultTo = &caller.registers[call->a];
  callee.callerArguments = rt_.arguments;
  callee.callerUsed = rt_.argumentsUsed;
  rt_.arguments = slots.values.data();
  rt_.argumentsUsed = &slots.used;
  ++rt_.scriptDepth;
  rt_.errors.codeError = false;
  callee.registers[0].assignReal(0);
  return callee;
}

[[gnu::always_inline]] inline void Machine::returnTo(Frame& callee) {
  *callee.resultTo = std::move(callee.registers[0]);
  pop();
  rt_.errors.codeError = false;
}

}  // namespace tessaly::script
