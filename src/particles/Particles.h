#pragma once
#include <array>
#include <cstdint>

#include "particles/ParticleShapes.h"
#include "particles/ParticleSystem.h"
#include "runtime/SubsystemState.h"
#include "world/ParticleDrawing.h"
#include "world/ParticlePhases.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::particles {

// The two systems and the types of the ready-made effects, made at the first effect.
struct EffectState {
  std::int32_t below = -1;
  std::int32_t above = -1;
  static constexpr int kTypes = 35;
  std::array<std::int32_t, kTypes> types;
  EffectState() { types.fill(-1); }
};

// The system, types and emitters the drag-and-drop actions share.
struct ActionState {
  static constexpr int kSlots = 16;
  std::int32_t system = -1;
  std::array<std::int32_t, kSlots> types;
  std::array<std::int32_t, kSlots> emitters;
  ActionState() {
    types.fill(-1);
    emitters.fill(-1);
  }
};

// All particle state of a runtime. Types and systems are not tied to rooms: they live until
// destroyed or the game ends.
class Particles final : public runtime::SubsystemState,
                        public world::ParticleDrawing,
                        public world::ParticlePhases {
 public:
  explicit Particles(Runtime& rt) : rt_(rt) {}

  TypeTable types;
  base::IdTable<RParticleSystem> systems;
  // Textures of the built-in shapes, made when the first system is created (-1 until then).
  std::array<std::int32_t, kShapeCount> shapeTextures = [] {
    std::array<std::int32_t, kShapeCount> none;
    none.fill(-1);
    return none;
  }();
  EffectState effects;
  ActionState actions;

  Simulation simulation();
  std::int32_t createSystem();
  // Makes the shape textures when they are missing and a device can hold them.
  void makeShapes();

  double largestDepthBelow(double depth) const override;
  void drawAt(Runtime& rt, double depth) override;
  void update(Runtime& rt) override;
  void clearEffects(Runtime& rt) override;

 private:
  Runtime& rt_;
};

Particles& particles(Runtime& rt);
// Creates the particle state of a fresh runtime, hooks it into the world and registers the families.
void installParticles(Runtime& rt);

}  // namespace tessaly::particles
