#pragma once
#include <span>

#include "script/FunctionRegistry.h"

namespace tessaly::motion {

// The registration table of the sprite_ functions.
std::span<const script::FunctionSpec> spriteFunctions();
// Sprites and backgrounds made from the screen and from surfaces.
std::span<const script::FunctionSpec> spriteCaptureFunctions();

}  // namespace tessaly::motion
