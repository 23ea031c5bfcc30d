#pragma once
#include <cstdint>

namespace tessaly::functions {

// set_program_priority's levels: -3 idle, -2 lowest, -1 below normal, 1 above normal, 2 high,
// 3 real-time, anything else normal. Returns the nice value that stands for the level.
int niceValueOf(std::int32_t level);

// Applies the level to the calling thread, which is the runner's only thread. Raising priority
// needs privileges a player may not have; a refusal is silently accepted.
void applyProgramPriority(std::int32_t level);

}  // namespace tessaly::functions
