#pragma once
#include <array>
#include <cstdint>

#include "particles/ParticleShapes.h"
#include "particles/ParticleSystem.h"

namespace tessaly::graphics {
class Graphics;
}

namespace tessaly::particles {

// Draws the system's particles through the device's batches, texture interpolation on for the
// duration; the built-in shapes come from `shapes` (texture ids, -1 when missing).
void DrawSystem(graphics::Graphics& g, const TypeTable& types, const RParticleSystem& system,
                const std::array<std::int32_t, kShapeCount>& shapes);

}  // namespace tessaly::particles
