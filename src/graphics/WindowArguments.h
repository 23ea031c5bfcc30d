#pragma once
#include <cstdint>

#include "functions/Arguments.h"
#include "graphics/Graphics.h"
#include "script/FunctionRegistry.h"
#include "script/RValue.h"
#include "runtime/Runtime.h"

namespace tessaly::graphics {

// Arguments of the window and display functions: integers rounded halves to even, flags true
// from 0.5 on.
inline std::int32_t intArg(const script::Call& call, int i) { return script::toInt32(functions::realArg(call, i)); }
inline bool flagArg(const script::Call& call, int i) { return script::isTrue(functions::realArg(call, i)); }
inline Display& displayOf(script::Call& call) { return graphics(call.rt).display; }
inline void setFlag(script::RValue& result, bool on) { result.setReal(on ? 1 : 0); }

}  // namespace tessaly::graphics
