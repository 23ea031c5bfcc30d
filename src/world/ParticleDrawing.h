#pragma once

namespace tessaly {
class Runtime;
}

namespace tessaly::world {

// The particle systems that draw themselves with the room, as the depth merge sees them. The
// particle subsystem provides it; without it a room has no particles to draw.
class ParticleDrawing {
 public:
  // Below every depth the merge draws: no (further) system.
  static constexpr double kNone = -1000000000.0;

  virtual ~ParticleDrawing() = default;
  // The largest depth of an automatically drawn system that lies below `depth`, or kNone.
  virtual double largestDepthBelow(double depth) const = 0;
  // Draws, in system order, every automatically drawn system whose depth is within 0.01 of `depth`.
  virtual void drawAt(Runtime& rt, double depth) = 0;
};

}  // namespace tessaly::world
