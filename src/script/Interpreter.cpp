#include "script/Interpreter.h"

#include "base/StackGuard.h"

#include "script/Nodes.h"
#include "script/Runtime.h"

namespace tessaly::script {

namespace {
// Stack kept free below the deepest script call for reporting the error and unwinding.
constexpr std::size_t kStackReserve = std::size_t{1} << 20;
}  // namespace

int Frame::fail(std::int32_t position, std::string_view message) {
  ReportCodeError(rt, code, position, message);
  return kError;
}

LocalVariables& createLocals(AccessContext& ctx) {
  if (!ctx.locals) ctx.locals = new LocalVariables(ctx.localIds);
  return *ctx.locals;
}

// ExecuteCode's steps, inlined into the script call so that a call is few C++ frames deep.
[[gnu::always_inline]] inline bool execute(Runtime& rt, world::CInstance* self, world::CInstance* other,
                                           const CCode& code, RValue& result) {
  rt.errors.codeError = false;
  if (!code.compiled()) [[unlikely]] {
    ReportCodeError(rt, code, 1, "Internal Error: Executing non-compiled code.");
    return false;
  }
  if (code.kind() == CCode::Constant) [[unlikely]] {
    result = code.constant();
    return true;
  }
  if (!self || !other) [[unlikely]] {
    ReportCodeError(rt, code, 1, "Internal Error: Executing code for nil instance.");
    return false;
  }
  const Executable& executable = code.executable();
  Frame frame(rt, code, executable.localIds, self, other);
  if (executable.expression) return executable.expression->eval(frame, result);
  return executable.program->run(frame, result) != kError;
}

bool ExecuteCode(Runtime& rt, world::CInstance* self, world::CInstance* other, const CCode& code, RValue& result) {
  return execute(rt, self, other, code, result);
}

bool RunCode(Runtime& rt, world::CInstance* self, world::CInstance* other, const CCode& code, RValue& result) {
  if (ExecuteCode(rt, self, other, code, result)) return true;
  ReportActionError(rt, rt.errors.lastError, false);
  rt.errors.codeError = false;
  return false;
}

bool EvaluateCode(Runtime& rt, world::CInstance* self, world::CInstance* other, const CCode& code, RValue& result) {
  if (ExecuteCode(rt, self, other, code, result)) return true;
  result = RValue(RString("ERROR"));
  return false;
}

namespace {

// A script's run with `arguments` as its argument slots, of which the first `*used` may be non-zero.
bool runScript(Runtime& rt, std::int32_t index, world::CInstance* self, world::CInstance* other, RValue& result,
               RValue* arguments, int* used) {
  CScript* script = rt.scripts.ScriptAt(index);
  if (!script || !script->code) return false;
  // Sanitizer builds use several times the stack per level, so the depth bound alone is not enough.
  if (rt.stackFloor == 0) rt.stackFloor = base::stackFloor(kStackReserve);
  if (rt.scriptDepth >= kMaxScriptDepth || base::currentStackAddress() < rt.stackFloor) [[unlikely]] {
    rt.errors.lastError = "Script calls nested too deeply (" + std::to_string(rt.scriptDepth) +
                          " levels); the game cannot go on.";
    ShowError(rt, rt.errors.lastError, true);
    rt.errors.codeError = true;
    return false;
  }
  RValue* const callerArguments = rt.arguments;
  int* const callerUsed = rt.argumentsUsed;
  rt.arguments = arguments;
  rt.argumentsUsed = used;
  ++rt.scriptDepth;
  result.assignReal(0);
  const bool ok = execute(rt, self, other, *script->code, result);
  if (!ok) [[unlikely]]
    result = RValue(RString("ERROR"));
  --rt.scriptDepth;
  rt.arguments = callerArguments;
  rt.argumentsUsed = callerUsed;
  if (!ok) [[unlikely]]
    rt.errors.lastError = "In script " + rt.scripts.ScriptName(index) + ":\r" + rt.errors.lastError;
  // The callee's execution cleared the caller's error flag; the caller's error is this one.
  rt.errors.codeError = !ok;
  return ok;
}

}  // namespace

bool CallScript(Runtime& rt, std::int32_t index, world::CInstance* self, world::CInstance* other, RValue& result,
                RValue* arguments) {
  int used = kMaxArguments;
  return runScript(rt, index, self, other, result, arguments, &used);
}

bool CallScript(Runtime& rt, std::int32_t index, world::CInstance* self, world::CInstance* other, RValue& result,
                ArgumentSlots& arguments) {
  return runScript(rt, index, self, other, result, arguments.values.data(), &arguments.used);
}

}  // namespace tessaly::script
