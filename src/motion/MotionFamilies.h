#pragma once
#include <span>

#include "script/FunctionRegistry.h"

namespace tessaly::motion {

// The registration tables of the collision, motion, path and motion-planning families and of
// their actions.
std::span<const script::FunctionSpec> collisionFunctions();
std::span<const script::FunctionSpec> motionFunctions();
std::span<const script::FunctionSpec> pathFunctions();
std::span<const script::FunctionSpec> planningFunctions();
std::span<const script::FunctionSpec> gridFunctions();
std::span<const script::FunctionSpec> motionActions();

}  // namespace tessaly::motion
