/*
 * Declares the registration table of the transition functions.
 */
#pragma once
#include <span>

#include "script/FunctionRegistry.h"

namespace tessaly::graphics {

std::span<const script::FunctionSpec> transitionFunctions();

}  // namespace tessaly::graphics
