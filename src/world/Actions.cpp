/*
 * Turns the game file's action records into CActions and prepares them for running. ReadAction
 * copies the fields, limits the counts to kActionArguments and resolves the named function,
 * looking among the game's scripts before the built-in functions. PrepareAction then rewrites
 * variable and code actions as code, compiles them, and turns each argument into a ready value or
 * a compiled expression, clearing the source text as it goes. CodeAction builds a code action from
 * text, which PrepareAction still has to compile.
 */
#include "world/Actions.h"

#include <algorithm>

#include "script/ErrorReport.h"
#include "runtime/Runtime.h"

namespace tessaly::world {

namespace {

// Argument kinds the editor stores.
constexpr std::int32_t kKindStringOrExpression = 2;
constexpr std::int32_t kKindString = 1;
constexpr std::int32_t kKindText = 15;

// Scripts take precedence. Script index i becomes kScriptFunctionBase + i, so script and built-in
// references share one number range; otherwise the registry's find result is returned.
std::int32_t resolveFunction(Runtime& rt, std::string_view name) {
  const std::int32_t script = rt.scripts.ScriptIndexOf(name);
  if (script >= 0) return script::kScriptFunctionBase + script;
  return rt.functions.find(name);
}

std::shared_ptr<const script::CCode> compile(Runtime& rt, std::string_view text, bool expression,
                                             const std::string& failure) {
  // On failure, the given heading and the runtime's last error are joined by a carriage return and
  // reported, and null is returned.
  auto code = std::make_shared<script::CCode>(text, expression);
  if (code->Compile(rt)) return code;
  script::ReportActionError(rt, failure + "\r" + rt.errors.lastError, true);
  return nullptr;
}

}  // namespace

CAction ReadAction(Runtime& rt, const format::ActionRecord& r, const ShowMessage& show) {
  CAction a;
  a.libraryId = r.libraryId;
  a.actionId = r.actionId;
  a.kind = r.kind;
  a.mayBeRelative = r.mayBeRelative;
  a.isQuestion = r.isQuestion;
  a.hasAppliesTo = r.hasAppliesTo;
  a.executionType = r.executionType;
  a.code = r.code;
  // A count above kActionArguments is cut down and a negative one becomes 0. Kinds and texts copy
  // at most that many entries, and the rest keep their defaults.
  a.argumentCount = std::clamp(r.argumentCount, 0, kActionArguments);
  std::copy_n(r.argumentKinds.begin(), std::min<std::size_t>(r.argumentKinds.size(), kActionArguments),
              a.argumentKinds.begin());
  a.appliesTo = r.appliesTo;
  a.relative = r.relative;
  std::copy_n(r.argumentTexts.begin(), std::min<std::size_t>(r.argumentTexts.size(), kActionArguments),
              a.argumentTexts.begin());
  a.isNot = r.isNot;
  // Without a function name, functionReference keeps its default. A function action whose name
  // resolves negative only shows a message and is still returned.
  if (!r.functionName.empty()) a.functionReference = resolveFunction(rt, r.functionName);
  if (a.executionType == exe_function && a.functionReference < 0)
    show("Failed to locate action function " + r.functionName);
  return a;
}

bool PrepareAction(Runtime& rt, CAction& a) {
  if (a.kind == act_variable) {
    // A variable action becomes code: with texts "x" and "5" and relative set, the code is "x +=
    // 5".
    a.code = a.argumentTexts[0] + (a.relative ? " += " : " = ") + a.argumentTexts[1];
    a.kind = act_normal;
    a.argumentCount = 0;
  } else if (a.kind == act_code) {
    a.code = a.argumentTexts[0];
    a.kind = act_normal;
    a.argumentCount = 0;
  }
  // Actions that do not execute code end with no compiled code. A compile failure returns false
  // before any argument is touched.
  a.compiled = nullptr;
  if (a.executionType == exe_code) {
    a.compiled = compile(rt, a.code, false, "COMPILATION ERROR in code action");
    if (!a.compiled) return false;
  }
  // Every argument code slot is reset before the loop fills the ones it needs.
  a.code.clear();
  for (auto& c : a.argumentCodes) c = nullptr;
  for (int i = 0; i < a.argumentCount; ++i) {
    std::int32_t& kind = a.argumentKinds[static_cast<std::size_t>(i)];
    std::string& text = a.argumentTexts[static_cast<std::size_t>(i)];
    // Kind 2 decides by its text. A leading quote, as in 'hi' or "hi", makes the text an
    // expression, so the quotes are parsed; anything else, empty text included, is taken literally
    // as a string.
    if (kind == kKindStringOrExpression)
      kind = !text.empty() && (text[0] == '\'' || text[0] == '"') ? kArgumentExpression : kKindString;
    // Strings and texts become ready values holding the raw text. Other kinds compile as
    // expressions, and one the compiler marks Constant is stored as its value, so it need not run.
    if (kind == kKindString || kind == kKindText) {
      a.argumentValues[static_cast<std::size_t>(i)] = script::RValue(script::RString(text));
      kind = kArgumentReady;
    } else {
      kind = kArgumentExpression;
      auto code = compile(rt, text, true, "COMPILATION ERROR in argument " + std::to_string(i));
      if (!code) return false;
      if (code->kind() == script::CCode::Constant) {
        a.argumentValues[static_cast<std::size_t>(i)] = code->constant();
        kind = kArgumentReady;
      } else {
        a.argumentCodes[static_cast<std::size_t>(i)] = std::move(code);
      }
    }
    text.clear();
  }
  return true;
}

// The result still needs PrepareAction, which moves argument text 0 into code because the kind is
// act_code, and compiles it because the execution type is exe_code.
CAction CodeAction(std::string_view code) {
  CAction a;
  a.kind = act_code;
  a.executionType = exe_code;
  a.argumentTexts[0] = std::string(code);
  return a;
}

}  // namespace tessaly::world
