#pragma once
#include <cstdint>

#include "script/Arguments.h"
#include "graphics/Graphics.h"
#include "script/FunctionRegistry.h"
#include "script/RValue.h"
#include "runtime/Runtime.h"

namespace tessaly::graphics {

// Arguments of the window and display functions: integers rounded halves to even, flags true
// from 0.5 on.
inline Display& displayOf(script::Call& call) { return graphics(call.rt).display; }
inline void setFlag(script::RValue& result, bool on) { result.setReal(on ? 1 : 0); }

}  // namespace tessaly::graphics
