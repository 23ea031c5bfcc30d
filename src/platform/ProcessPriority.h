#pragma once
#include <cstdint>

namespace tessaly::platform {

// The game's process priority setting: 0 normal, 1 high, 2 highest; anything else changes nothing.
// Raising a priority needs privileges a player may not have; a refusal is silently accepted.
void applyPriority(std::int32_t priority);

}  // namespace tessaly::platform
