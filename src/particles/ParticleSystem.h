#pragma once
#include <cstdint>
#include <vector>

#include "base/IdTable.h"
#include "base/RandomGenerator.h"
#include "particles/ParticleType.h"

namespace tessaly::particles {

using TypeTable = base::IdTable<ParticleType>;

// A live particle; x and y are relative to its system's position. Kept small, since updating
// many is a walk through memory: the alpha follows from the type and the age (ParticleAlpha),
// and the position before a move is only kept while deflectors need it.
struct Particle {
  double x = 0, y = 0;
  double speed = 0, direction = 0, angle = 0;
  // The unit vector of `direction` on the screen (y downwards), kept with it so that a particle
  // going straight moves without trigonometry; set both through setDirection.
  double ux = 1, uy = 0;
  double size = 1;
  std::int32_t type = 0;
  std::int32_t age = 0;
  std::int32_t life = 0;
  std::int32_t colour = 0;
  std::int32_t startImage = 0;
  std::int32_t seed = 0;
  // Forces changed the velocity: `direction` is out of date and follows from (ux, uy).
  bool directionStale = false;
};

void setDirection(Particle& p, double direction);
// The particle's direction in degrees, also when forces turned it.
double Direction(const Particle& p);
// Its alpha: from the start to the middle value over the first half of its life, then to the end.
double ParticleAlpha(const ParticleType& t, const Particle& p);

// The ps_distr_ and ps_shape_ numbers.
enum Distribution : std::int32_t { kLinear = 0, kGaussian = 1, kInverseGaussian = 2 };
enum RegionShape : std::int32_t { kRectangle = 0, kEllipse = 1, kDiamond = 2, kLine = 3 };

struct Region {
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  std::int32_t shape = kRectangle;
  bool empty() const { return !(xmin < xmax && ymin < ymax); }
  // Inside the rectangle (edges included) and inside the shape drawn in it.
  bool contains(double x, double y) const;
};

struct Emitter {
  Region region;
  std::int32_t distribution = kLinear;
  std::int32_t number = 0;  // the stream: particles per step, or one in -number when negative
  std::int32_t type = 0;
};

struct Attractor {
  double x = 0, y = 0, force = 0, distance = 0;
  std::int32_t kind = 0;  // ps_force_constant, _linear, _quadratic
  bool additive = true;
};

struct Destroyer {
  Region region;
};

struct Deflector {
  Region region;
  std::int32_t kind = 0;  // ps_deflect_vertical 0, ps_deflect_horizontal 1
  double friction = 0;
};

struct Changer {
  Region region;
  std::int32_t type1 = -1, type2 = -1;
  std::int32_t kind = 0;  // ps_change_all 0, ps_change_shape 1, ps_change_motion 2
};

// RParticleSystem: live particles with the elements that act on them.
struct RParticleSystem {
  std::vector<Particle> particles;
  base::IdTable<Emitter> emitters;
  base::IdTable<Attractor> attractors;
  base::IdTable<Destroyer> destroyers;
  base::IdTable<Deflector> deflectors;
  base::IdTable<Changer> changers;
  bool oldToNew = true;
  double depth = 0;
  double x = 0, y = 0;
  bool automaticUpdate = true;
  bool automaticDraw = true;
};

// A burst of 10^9 would take the memory of the machine: no system ever holds more than this, and
// creating beyond it creates nothing.
inline constexpr std::size_t kMaxParticlesPerSystem = 1000000;

// What creating and updating particles need besides the system.
struct Simulation {
  const TypeTable& types;
  base::RandomGenerator& random;
};

// A random value in [a, b] (a when b <= a) with the distribution.
double randomIn(base::RandomGenerator& random, double a, double b, std::int32_t distribution = kLinear);

// Appends `number` particles of the type at (x, y); nothing when the type does not exist.
void CreateParticles(Simulation sim, RParticleSystem& system, double x, double y, std::int32_t type,
                     std::int64_t number);
// `number` itself, or for a negative number 1 with probability 1/|number| and else 0.
std::int64_t ChanceCount(base::RandomGenerator& random, std::int64_t number);
void Burst(Simulation sim, RParticleSystem& system, const Emitter& emitter, std::int32_t type,
           std::int64_t number);
void UpdateSystem(Simulation sim, RParticleSystem& system);

}  // namespace tessaly::particles
