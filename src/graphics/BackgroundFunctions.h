#pragma once
#include <span>

#include "script/FunctionRegistry.h"

namespace tessaly::graphics {

// The registration table of the background_ functions.
std::span<const script::FunctionSpec> backgroundFunctions();

}  // namespace tessaly::graphics
