#pragma once

namespace tessaly {
class Runtime;
}

namespace tessaly::world {

// What the step and room flow ask of the particle systems; the particle subsystem provides it.
class ParticlePhases {
 public:
  virtual ~ParticlePhases() = default;
  // Updates every automatically updated system, once per step after the end-step events.
  virtual void update(Runtime& rt) = 0;
  // Removes the particles of the ready-made effects: effects never carry into the next room.
  virtual void clearEffects(Runtime& rt) = 0;
};

}  // namespace tessaly::world
