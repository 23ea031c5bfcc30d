#pragma once
#include <cstdint>

#include "base/RandomGenerator.h"
#include "particles/ParticleType.h"

namespace tessaly::particles {

// The colour of a particle of type t at age 0; the random modes draw it.
std::int32_t StartColour(base::RandomGenerator& random, const ParticleType& t);

}  // namespace tessaly::particles
