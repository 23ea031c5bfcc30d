// Frames and calls of the interpreter: entering code, calling built-ins and scripts, returning,
// and unwinding after an error.
#include <algorithm>
#include <string>

#include "base/StackGuard.h"
#include "script/CCode.h"
#include "script/Interpreter.h"
#include "script/MachineFrames.h"

namespace tessaly::script {

namespace {
// Stack kept free below the deepest script call for reporting the error and unwinding.
constexpr std::size_t kStackReserve = std::size_t{1} << 20;
}  // namespace

Machine& machineOf(Runtime& rt) {
  if (!rt.machine) rt.machine = std::make_unique<Machine>(rt);
  return *rt.machine;
}

RValue* RegisterStack::pushBlock(std::size_t count) {
  if (!blocks_.empty()) ++block_;
  if (block_ == blocks_.size())
    blocks_.emplace_back(std::max(kBlockSize, count));
  else if (blocks_[block_].size() < count)
    blocks_[block_] = std::vector<RValue>(count);  // above the top, so unused
  enter(block_);
  RValue* registers = top_;
  top_ += count;
  return registers;
}

void RegisterStack::enter(std::size_t block) {
  block_ = block;
  top_ = blocks_[block].data();
  limit_ = top_ + blocks_[block].size();
}

Machine::Machine(Runtime& rt) : rt_(rt) {
  // Sanitizer builds use several times the stack per level, so the depth bound alone is not enough.
  if (rt_.stackFloor == 0) rt_.stackFloor = base::stackFloor(kStackReserve);
}

void Machine::reportTooDeep() {
  rt_.errors.lastError =
      "Script calls nested too deeply (" + std::to_string(rt_.scriptDepth) + " levels); the game cannot go on.";
  ShowError(rt_, rt_.errors.lastError, true);
  rt_.errors.codeError = true;
}

// Every frame above the entry goes; each script among them puts its name in front of the message,
// outermost first once all are done.
void Machine::unwind(std::size_t entry) {
  while (depth_ - 1 > entry) {
    const Frame& top = *frames_[depth_ - 1];
    if (top.script >= 0) {
      rt_.errors.lastError = "In script " + rt_.scripts.ScriptName(top.script) + ":\r" + rt_.errors.lastError;
      rt_.errors.codeError = true;
      // A failed call leaves "ERROR" where its value was going: the code's result when the call
      // was a statement or a `return`, which execute_string hands back.
      if (top.resultTo) *top.resultTo = RValue(RString("ERROR"));
    }
    pop();
  }
}

bool Machine::execute(const CCode& code, world::CInstance* self, world::CInstance* other, RValue& result) {
  const std::size_t entry = depth_;
  Frame& f = push(code, self, other);
  f.registers[0] = std::move(result);
  const bool ok = run(entry);
  result = std::move(f.registers[0]);
  pop();
  return ok;
}

bool Machine::callScript(std::int32_t index, world::CInstance* self, world::CInstance* other, RValue& result,
                         RValue* arguments, int* used) {
  CScript* script = rt_.scripts.ScriptAt(index);
  if (!script || !script->code) return false;
  if (tooDeep()) return false;
  rt_.errors.codeError = false;
  const CCode& code = *script->code;
  bool ok = false;
  if (!code.compiled()) {
    ReportCodeError(rt_, code, 1, "Internal Error: Executing non-compiled code.");
  } else if (!self || !other) {
    ReportCodeError(rt_, code, 1, "Internal Error: Executing code for nil instance.");
  } else {
    const std::size_t entry = depth_;
    Frame& f = push(code, self, other);
    f.script = index;
    f.callerArguments = rt_.arguments;
    f.callerUsed = rt_.argumentsUsed;
    rt_.arguments = arguments;
    rt_.argumentsUsed = used;
    ++rt_.scriptDepth;
    f.registers[0].assignReal(0);
    ok = run(entry);
    result = std::move(f.registers[0]);
    pop();
  }
  if (!ok) {
    result = RValue(RString("ERROR"));
    rt_.errors.lastError = "In script " + rt_.scripts.ScriptName(index) + ":\r" + rt_.errors.lastError;
  }
  // The callee's execution cleared the caller's error flag; the caller's error is this one.
  rt_.errors.codeError = !ok;
  return ok;
}

// Built-ins get sixteen argument values, those beyond the count real 0, and a result of real 0;
// one that reads only its own arguments reads them where the caller computed them.
void Machine::callBuiltin(Frame& f, const Instr* pc) {
  const BuiltinFunction& function = rt_.functions.at(pc->b);
  const int count = pc->n;
  RValue result;
  if (function.reading == ArgumentReading::OnlyItsOwn) {
    Call call{rt_, f.access.self, f.access.other, count, f.registers + pc->c};
    function.handler(call, result);
  } else {
    const ArgumentFrame arguments(rt_.argumentStack);
    ArgumentSlots& slots = arguments.slots;
    if (slots.used < count) slots.used = count;
    for (int i = 0; i < count; ++i) slots.values[static_cast<std::size_t>(i)] = std::move(f.registers[pc->c + i]);
    slots.clearFrom(count);
    Call call{rt_, f.access.self, f.access.other, count, slots.values.data()};
    function.handler(call, result);
  }
  f.registers[pc->a] = std::move(result);
}

}  // namespace tessaly::script
