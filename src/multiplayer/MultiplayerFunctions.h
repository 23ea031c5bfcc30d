#pragma once
#include <span>

#include "script/FunctionRegistry.h"

namespace tessaly::multiplayer {

// The registration table of the mplay_ functions.
std::span<const script::FunctionSpec> multiplayerFunctions();

}  // namespace tessaly::multiplayer
