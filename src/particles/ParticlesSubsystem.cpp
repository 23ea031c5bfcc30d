#include "particles/ParticlesSubsystem.h"

#include "particles/Particles.h"

namespace tessaly::particles {

// Nothing to prepare: the shapes are drawn when the first system is made, and the types and
// systems go with the runtime.
extern const runtime::Subsystem kSubsystem{"particles", installParticles, {}, {}};

}  // namespace tessaly::particles
