#pragma once
#include <span>

#include "script/FunctionRegistry.h"

namespace tessaly::sound {

// The registration tables of the sound and CD families.
std::span<const script::FunctionSpec> soundFunctions();
std::span<const script::FunctionSpec> effectFunctions();
std::span<const script::FunctionSpec> sound3dFunctions();
std::span<const script::FunctionSpec> soundResourceFunctions();
std::span<const script::FunctionSpec> cdFunctions();

}  // namespace tessaly::sound
