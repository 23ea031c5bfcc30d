/*
 * Front ends over the machine's execute and callScript. ExecuteCode checks the code and instances
 * and clears the code-error flag first; the two wrappers differ only in what they do after a
 * failure.
 */
#include "script/Interpreter.h"

#include "script/Machine.h"
#include "runtime/Runtime.h"

namespace tessaly::script {

bool ExecuteCode(Runtime& rt, world::CInstance* self, world::CInstance* other, const CCode& code, RValue& result) {
  rt.errors.codeError = false;
  if (!code.compiled()) {
    ReportCodeError(rt, code, 1, "Internal Error: Executing non-compiled code.");
    return false;
  }
  // Constant code yields its value without needing self or other, so it succeeds even for nil
  // instances.
  if (code.kind() == CCode::Constant) {
    result = code.constant();
    return true;
  }
  if (!self || !other) {
    ReportCodeError(rt, code, 1, "Internal Error: Executing code for nil instance.");
    return false;
  }
  return machineOf(rt).execute(code, self, other, result);
}

bool RunCode(Runtime& rt, world::CInstance* self, world::CInstance* other, const CCode& code, RValue& result) {
  if (ExecuteCode(rt, self, other, code, result)) return true;
  // Shows the last error as a non-fatal action error, then clears the code-error flag.
  ReportActionError(rt, rt.errors.lastError, false);
  rt.errors.codeError = false;
  return false;
}

bool EvaluateCode(Runtime& rt, world::CInstance* self, world::CInstance* other, const CCode& code, RValue& result) {
  if (ExecuteCode(rt, self, other, code, result)) return true;
  result = RValue(RString("ERROR"));
  return false;
}

bool CallScript(Runtime& rt, std::int32_t index, world::CInstance* self, world::CInstance* other, RValue& result,
                RValue* arguments) {
  // Passes the full slot count, so callScript receives every argument slot.
  int used = kMaxArguments;
  return machineOf(rt).callScript(index, self, other, result, arguments, &used);
}

}  // namespace tessaly::script
