#pragma once
#include <span>

#include "script/FunctionRegistry.h"

namespace tessaly::graphics {

// The registration tables of the window and display families.
std::span<const script::FunctionSpec> windowFunctions();
std::span<const script::FunctionSpec> windowMouseFunctions();
std::span<const script::FunctionSpec> displayFunctions();

}  // namespace tessaly::graphics
