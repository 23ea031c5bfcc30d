#pragma once
#include <span>

#include "script/FunctionRegistry.h"

namespace tessaly::graphics {

// The registration tables of the drawing families.
std::span<const script::FunctionSpec> colourFunctions();
std::span<const script::FunctionSpec> shapeFunctions();
std::span<const script::FunctionSpec> primitiveFunctions();
std::span<const script::FunctionSpec> textureFunctions();
std::span<const script::FunctionSpec> surfaceFunctions();
// The sprite, background and surface drawing functions, one table per variant.
void registerResourceDrawing(script::FunctionRegistry& registry);
// All of the above, in this order.
void registerDrawingFunctions(script::FunctionRegistry& registry);

}  // namespace tessaly::graphics
