#pragma once
#include <span>

#include "script/FunctionRegistry.h"

namespace tessaly::graphics {

// The registration tables of the font_ functions and the text drawing and measuring functions.
std::span<const script::FunctionSpec> fontFunctions();
std::span<const script::FunctionSpec> textFunctions();

// Both, in the order that fixes their function ids.
void registerTextFunctions(script::FunctionRegistry& registry);

}  // namespace tessaly::graphics
