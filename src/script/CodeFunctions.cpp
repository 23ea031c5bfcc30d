/*
 * Built-in functions that run code at run time and query scripts. execute_string and execute_file
 * compile text and run it with the caller's self and other. script_execute calls a script by
 * index. The remaining functions look up a script's existence, name or source. For running code,
 * the arguments after the first become the argument slots of the code that runs, and the table at
 * the end registers every function with its argument count.
 */
#include "script/CodeFunctions.h"

#include <fstream>

#include "platform/FileNames.h"
#include "script/Interpreter.h"
#include "runtime/Runtime.h"

namespace tessaly::script {

namespace {

// The values after the first argument become the argument slots of the code being run.
struct ShiftedArguments {
  RValue slots[kMaxArguments];
  explicit ShiftedArguments(const Call& call) {
    // Argument 1 lands in slot 0: execute_string(s, 5, 6) gives slots 0 and 1 the values 5 and 6;
    // arguments past kMaxArguments are dropped.
    for (int i = 1; i < call.argc && i <= kMaxArguments; ++i) slots[i - 1] = call.args[i];
  }
};

void executeText(Call& call, RValue& result, std::string_view text, std::string_view heading) {
  ShiftedArguments arguments(call);
  RValue* const saved = call.rt.arguments;
  // The slots live on this call's stack, so the caller's argument pointer is restored on every
  // path out, compile failure included.
  call.rt.arguments = arguments.slots;
  CCode code(text, false);
  if (code.Compile(call.rt)) {
    RunCode(call.rt, call.self, call.other, code, result);
  } else {
    // The heading and the compiler's last error are joined with "\r".
    ShowError(call.rt, std::string(heading) + "\r" + call.rt.errors.lastError, false);
  }
  call.rt.arguments = saved;
}

void execute_string(Call& call, RValue& result) {
  // Without arguments the result is left untouched.
  if (call.argc == 0) return;
  executeText(call, result, call.args[0].str.view(), "COMPILATION ERROR in string to be executed");
}

void execute_file(Call& call, RValue& result) {
  if (call.argc == 0) return;
  std::ifstream file(platform::translateFileName(call.args[0].str.view()), std::ios::binary);
  if (!file) {
    ReportActionError(call.rt, "Trying to execute non-existing file.", false);
    return;
  }
  std::string text, line;
  while (std::getline(file, line)) {
    // CRLF and LF line ends both become a single "\r", and the last line gets one as well.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text += line + "\r";
  }
  executeText(call, result, text, "COMPILATION ERROR in file to be executed");
}

void script_execute(Call& call, RValue& result) {
  // Without an argument the index is -1, which goes through the same existence check.
  const std::int32_t index = call.argc > 0 ? toInt32(call.args[0].real) : -1;
  if (!call.rt.scripts.ScriptExists(index)) {
    ReportActionError(call.rt, "Trying to execute non-existing script.", false);
    return;
  }
  ShiftedArguments arguments(call);
  if (!CallScript(call.rt, index, call.self, call.other, result, arguments.slots)) {
    ReportActionError(call.rt, call.rt.errors.lastError, false);
    // The code error flag is cleared once the failure has been reported.
    call.rt.errors.codeError = false;
  }
}

void script_exists(Call& call, RValue& result) {
  // Reads args[0] unchecked; the table below fixes the argument count at 1.
  result.real = call.rt.scripts.ScriptExists(toInt32(call.args[0].real)) ? 1 : 0;
}

void script_get_name(Call& call, RValue& result) {
  result.setString(RString(call.rt.scripts.ScriptName(toInt32(call.args[0].real))));
}

void script_get_text(Call& call, RValue& result) {
  const CScript* script = call.rt.scripts.ScriptAt(toInt32(call.args[0].real));
  result.setString(script ? RString(script->source) : RString());
}

constexpr FunctionSpec kCodeFunctions[] = {
    {"execute_string", execute_string, kAnyArgumentCount},
    {"execute_file", execute_file, kAnyArgumentCount},
    {"script_execute", script_execute, kAnyArgumentCount},
    {"script_exists", script_exists, 1},
    {"script_get_name", script_get_name, 1},
    {"script_name", script_get_name, 1},
    {"script_get_text", script_get_text, 1},
};

}  // namespace

void registerCodeFunctions(FunctionRegistry& registry) { registry.registerFamily(kCodeFunctions); }

}  // namespace tessaly::script
