#pragma once
#include <span>

#include "script/FunctionRegistry.h"

namespace tessaly::datastructures {

// The registration table of each kind's ds_ functions.
std::span<const script::FunctionSpec> stackFunctions();
std::span<const script::FunctionSpec> queueFunctions();
std::span<const script::FunctionSpec> listFunctions();
std::span<const script::FunctionSpec> mapFunctions();
std::span<const script::FunctionSpec> priorityFunctions();
std::span<const script::FunctionSpec> gridFunctions();

}  // namespace tessaly::datastructures
