/*
 * Turns the lexer's tokens into resolved tokens: literals become constant values, and each name
 * becomes a function id, a constant or a variable id. A name directly followed by an opening
 * bracket is a call. Any other name is tried as a resource name, then as a named constant, and
 * otherwise becomes a variable, which gets an id on first sight. An unknown function or an
 * unexpected symbol reports an error and stops, leaving `out` with only the tokens before it.
 */
#include "script/Compiler.h"
#include "runtime/Runtime.h"

namespace tessaly::script {

// Parses without checks: a leading `$` reads the rest as hexadecimal, e.g. `$1F` gives 1 * 16 + 15
// = 31; otherwise decimal, e.g. `2.5` gives 2 + 5 * 0.1. Empty text gives 0.
double numberValue(std::string_view text) {
  double value = 0;
  if (!text.empty() && text[0] == '$') {
    for (char c : text.substr(1)) {
      // Setting bit 0x20 folds an upper-case letter to lower case, so `A` and `a` both give 10.
      const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
      value = value * 16 + digit;
    }
    return value;
  }
  bool afterPoint = false;
  double fraction = 1;
  for (char c : text) {
    if (c == '.') {
      afterPoint = true;  // further points change nothing
    } else if (!afterPoint) {
      value = value * 10 + (c - '0');
    } else {
      fraction /= 10;
      value += (c - '0') * fraction;
    }
  }
  return value;
}

// Functions by name: scripts first, so a script hides a built-in function of the same name.
std::int32_t findFunction(Runtime& rt, std::string_view name) {
  // Script index 3 gives kScriptFunctionBase + 3; a negative index falls through to the built-in
  // table.
  if (const std::int32_t script = rt.scripts.ScriptIndexOf(name); script >= 0) return kScriptFunctionBase + script;
  return rt.functions.find(name);
}

bool resolveNames(Runtime& rt, const CCode& code, const std::vector<RToken1>& in, std::vector<RToken2>& out) {
  out.clear();
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    const RToken1& t = in[i];
    RToken2 r{t.kind, 0, {}, t.position};
    switch (t.kind) {
      case TokName:
        // Only the next token decides, so the last token of the list is never a call.
        if (i + 1 < in.size() && in[i + 1].kind == TokOpen) {
          r.kind = TokFunction;
          r.id = findFunction(rt, t.text);
          if (r.id < 0) {
            ReportCodeError(rt, code, t.position, "Unknown function or script: " + t.text);
            return false;
          }
        } else if (const auto resource = rt.resourceNames.lookup(t.text)) {
          r.kind = TokConstant;
          r.value = RValue(static_cast<double>(*resource));
        } else if (rt.constants.LookupConstant(t.text, r.value)) {
          r.kind = TokConstant;
        } else {
          r.kind = TokVariable;
          // VariableIdOf gives an unseen name a new id, so this branch never fails.
          r.id = rt.names.VariableIdOf(t.text);
        }
        break;
      case TokNumber:
        r.kind = TokConstant;
        r.value = RValue(numberValue(t.text));
        break;
      case TokString:
        r.kind = TokConstant;
        r.value = RValue(RString(t.text));
        break;
      case TokUnknown:
        ReportCodeError(rt, code, t.position, "Unexpected symbol.");
        return false;
      default: break;
    }
    out.push_back(std::move(r));
  }
  return true;
}

}  // namespace tessaly::script
