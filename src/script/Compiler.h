#pragma once
// The passes of the compiler after lexing; internal to CCode.
#include <vector>

#include "script/CCode.h"
#include "script/Lexer.h"
#include "script/RToken.h"

namespace tessaly::script {

struct RToken2 {
  std::int32_t kind = TokEnd;
  std::int32_t id = 0;
  RValue value;
  std::int32_t position = 0;
};

// Each pass reports its first error through ReportCodeError and returns false.
bool resolveNames(Runtime& rt, const CCode& code, const std::vector<RToken1>& in, std::vector<RToken2>& out);
bool parseTokens(Runtime& rt, const CCode& code, const std::vector<RToken2>& tokens, RToken& root);
bool simplifyTree(Runtime& rt, const CCode& code, RToken& root);

// Deeper nesting of statements, parentheses or operator chains is refused as a compile error, so
// no input can exhaust the stack while it is compiled or run.
inline constexpr int kMaxNesting = 1000;
inline constexpr const char* kNestedTooDeeply = "Code is nested too deeply.";

// Number literal text to its value, digit by digit in double precision.
double numberValue(std::string_view text);

}  // namespace tessaly::script
