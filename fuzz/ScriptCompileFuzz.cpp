// Compiles arbitrary text as a program and as an expression, and runs what compiles with the
// language's own functions: no text may crash the compiler or the interpreter.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "script/LanguageSubsystem.h"
#include "script/BuiltinVariables.h"
#include "script/CCode.h"
#include "script/CodeFunctions.h"
#include "script/Interpreter.h"
#include "script/Preparation.h"
#include "runtime/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessaly::Runtime rt;
  tessaly::runtime::install(rt, {&tessaly::script::kSubsystem});
  tessaly::script::registerBuiltinVariables(rt);  // without the world, which registers them between its own
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tessaly::script::CInstance self(100001, 0, 0, 0);
  for (bool expression : {false, true}) {
    tessaly::script::CCode code(text, expression);
    tessaly::script::RValue result;
    // Loops in fuzzed code may not end; only what compiles without loops is run.
    if (code.Compile(rt) && text.find("while") == text.npos && text.find("for") == text.npos &&
        text.find("repeat") == text.npos && text.find("do") == text.npos)
      tessaly::script::ExecuteCode(rt, &self, &self, code, result);
  }
  return 0;
}
