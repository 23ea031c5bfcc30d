#pragma once
#include <span>

#include "script/FunctionRegistry.h"

namespace tessaly::motion {

// The registration table of the sprite_ functions.
std::span<const script::FunctionSpec> spriteFunctions();

}  // namespace tessaly::motion
