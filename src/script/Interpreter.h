#pragma once
#include <cstdint>

#include "script/CCode.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::script {

class CInstance;

// Statement result codes.
inline constexpr int kNormal = 0;
inline constexpr int kError = -1;
inline constexpr int kExit = -2;
inline constexpr int kBreak = -3;
inline constexpr int kContinue = -4;

// Deeper script nesting than this ends the game with a fatal error instead of exhausting the stack.
inline constexpr int kMaxScriptDepth = 4000;

// Runs `code` for `self` with `other`; false after an error, whose message is the last-error text.
bool ExecuteCode(Runtime& rt, CInstance* self, CInstance* other, const CCode& code, RValue& result);
// ExecuteCode, showing a failure as a non-fatal action error (code actions, execute_string).
bool RunCode(Runtime& rt, CInstance* self, CInstance* other, const CCode& code, RValue& result);
// ExecuteCode, with the result "ERROR" after a failure and the message left for the caller.
bool EvaluateCode(Runtime& rt, CInstance* self, CInstance* other, const CCode& code, RValue& result);

// Runs script `index` with `arguments` (sixteen slots; those beyond `count` must be real 0) as its
// argument slots. On failure the last-error text gets the "In script" prefix.
bool CallScript(Runtime& rt, std::int32_t index, CInstance* self, CInstance* other, RValue& result,
                RValue* arguments);

}  // namespace tessaly::script
