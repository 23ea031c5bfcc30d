#pragma once
// A fresh runtime with the language's own variables and a `trace` function that records its
// argument, for running script text in tests.
#include <memory>
#include <string>
#include <vector>

#include "runtime/Subsystems.h"
#include "script/BuiltinConstants.h"
#include "script/BuiltinVariables.h"
#include "script/CCode.h"
#include "script/CodeFunctions.h"
#include "script/Interpreter.h"
#include "runtime/Runtime.h"

namespace tessaly::script::testing {

class RecordingErrorWindow : public ErrorWindow {
 public:
  bool showError(std::string_view message, bool) override {
    messages.emplace_back(message);
    return true;  // Ignore
  }
  std::vector<std::string> messages;
};

struct Harness {
  Runtime rt;
  RecordingErrorWindow window;
  std::vector<std::string> traced;
  world::CInstance self{100001, 0, 0, 0};

  Harness() {
    runtime::install(rt, {"language"});
    registerBuiltinVariables(rt);  // without the world, which registers them between its own
    rt.errorWindow = &window;
    rt.functions.RegisterFunction("trace", [](Call& c, RValue&) { harness(c.rt)->record(c.args[0]); }, 1);
    rt.functions.RegisterFunction("sum", [](Call& c, RValue& r) {
      double total = 0;
      for (int i = 0; i < c.argc; ++i) total += c.args[i].real;
      r = RValue(total);
    }, kAnyArgumentCount);
    current() = this;
  }
  ~Harness() { current() = nullptr; }

  void record(const RValue& v) {
    traced.push_back(v.isString() ? v.str.str() : format(v.real));
  }
  static std::string format(double d) {
    std::string s = std::to_string(d);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }

  void addScript(const std::string& name, const std::string& source) {
    rt.scripts.add(name, source);
    rt.resourceNames.names(ResourceNames::Scripts).push_back(name);
  }

  // Compiles every script, then runs `code` as a program. Returns the last-error text or "".
  std::string run(const std::string& code, RValue* result = nullptr) {
    for (std::int32_t i = 0; i < rt.scripts.count(); ++i) {
      CScript* s = rt.scripts.ScriptAt(i);
      if (s && !s->code) {
        s->code = std::make_unique<CCode>(s->source, false);
        if (!s->code->Compile(rt)) return rt.errors.lastError;
      }
    }
    CCode c(code, false);
    if (!c.Compile(rt)) return rt.errors.lastError;
    RValue r;
    if (!ExecuteCode(rt, &self, &self, c, r)) return rt.errors.lastError;
    if (result) *result = r;
    return "";
  }

  // The value of an expression, or the error text as a string.
  std::string eval(const std::string& expression) {
    CCode c(expression, true);
    RValue r;
    if (!c.Compile(rt) || !ExecuteCode(rt, &self, &self, c, r)) return "error: " + rt.errors.lastError;
    return r.isString() ? "\"" + r.str.str() + "\"" : format(r.real);
  }

 private:
  static Harness*& current() {
    static Harness* h = nullptr;
    return h;
  }
  static Harness* harness(Runtime&) { return current(); }
};

}  // namespace tessaly::script::testing
