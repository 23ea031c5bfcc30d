#pragma once
#include <span>

#include "script/FunctionRegistry.h"

namespace tessaly::graphics {

// The registration tables of the font_ functions, the text drawing and measuring functions and
// the text actions.
std::span<const script::FunctionSpec> fontFunctions();
std::span<const script::FunctionSpec> textFunctions();
std::span<const script::FunctionSpec> textActions();

// All three, in the order that fixes their function ids.
void registerTextFunctions(script::FunctionRegistry& registry);

}  // namespace tessaly::graphics
