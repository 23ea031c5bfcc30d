/*
 * Creates particles and the random values they start with. randomIn draws every ranged property,
 * linearly, from a bell cut off at three deviations, or from its inverse. CreateParticles fills
 * each new particle from its type, and Burst places particles inside an emitter's region by
 * rejecting unit coordinates outside its shape. Both stop at kMaxParticlesPerSystem.
 */
#include <algorithm>
#include <cmath>

#include "graphics/ColourMath.h"
#include "particles/ParticleColour.h"
#include "particles/ParticleSystem.h"

namespace tessaly::particles {

void setDirection(Particle& p, double direction) {
  p.direction = direction;
  p.directionStale = false;
  // Screen y points down, so the sine is negated: 90 degrees gives about (0, -1), straight up.
  const double r = direction * M_PI / 180.0;
  p.ux = std::cos(r);
  p.uy = -std::sin(r);
}

bool Region::contains(double x, double y) const {
  if (x < xmin || x > xmax || y < ymin || y > ymax) return false;
  // p and q place the point on [-1, 1] across the box with the centre at 0; for a box from 0 to
  // 10, x = 7.5 gives p = 0.5.
  const double p = (x - (xmin + xmax) / 2) / ((xmax - xmin) / 2);
  const double q = (y - (ymin + ymax) / 2) / ((ymax - ymin) / 2);
  switch (shape) {
    case kEllipse:
      return p * p + q * q <= 1;
    case kDiamond:
      return std::abs(p) + std::abs(q) <= 1;
    default:
      return true;
  }
}

namespace {

// The bell's abscissa in [-3, 3), drawn by rejection.
double gaussianAbscissa(base::RandomGenerator& random) {
  // A uniform draw in [-3, 3) is kept with probability exp(-g²/2), so kept values follow a
  // standard normal cut off at three deviations.
  for (;;) {
    const double g = (random.nextReal() - 0.5) * 6;
    if (std::exp(-g * g / 2) > random.nextReal()) return g;
  }
}

// range points at a low and a high colour value; the channel is drawn linearly between them and
// rounded.
std::int32_t roundedChannel(base::RandomGenerator& random, const double* range) {
  return static_cast<std::int32_t>(std::nearbyint(randomIn(random, range[0], range[1])));
}

}  // namespace

double randomIn(base::RandomGenerator& random, double a, double b, std::int32_t distribution) {
  if (b <= a) return a;
  switch (distribution) {
    case kGaussian:
      // Shifts the bell from [-3, 3) onto [0, 6), so values cluster around the middle of [a, b].
      return a + (b - a) * (gaussianAbscissa(random) + 3) / 6;
    case kInverseGaussian: {
      const double g = gaussianAbscissa(random);
      // Non-negative draws fill the lower half and negative ones, shifted by 6, the upper half, so
      // values cluster at both ends: g = 0 gives a, g = -0.01 gives nearly b.
      return a + (b - a) * (g >= 0 ? g : g + 6) / 6;
    }
    default:
      return a + (b - a) * random.nextReal();
  }
}

std::int32_t StartColour(base::RandomGenerator& random, const ParticleType& t) {
  switch (t.colourMode) {
    // Channels pair up as colour[0..1] red, [2..3] green and [4..5] blue, packed with red in the
    // lowest byte.
    case ColourMode::Rgb: {
      const std::int32_t r = roundedChannel(random, &t.colour[0]);
      const std::int32_t g = roundedChannel(random, &t.colour[2]);
      const std::int32_t b = roundedChannel(random, &t.colour[4]);
      return (r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16;
    }
    case ColourMode::Hsv: {
      const double h = roundedChannel(random, &t.colour[0]);
      const double s = roundedChannel(random, &t.colour[2]);
      const double v = roundedChannel(random, &t.colour[4]);
      return static_cast<std::int32_t>(graphics::makeColourHsv(h, s, v));
    }
    case ColourMode::Mix:
      return static_cast<std::int32_t>(graphics::mergeColour(
          static_cast<std::int64_t>(t.colour[0]), static_cast<std::int64_t>(t.colour[1]), random.nextReal()));
    default:
      return static_cast<std::int32_t>(t.colour[0]);
  }
}

void CreateParticles(Simulation sim, RParticleSystem& system, double x, double y, std::int32_t type,
                     std::int64_t number) {
  const ParticleType* t = sim.types.find(type);
  if (!t || number <= 0) return;
  // The free places under the cap, 0 when the system is already at or past it; with 999,998
  // particles a request for 5 creates 2.
  const std::size_t room = kMaxParticlesPerSystem - std::min(kMaxParticlesPerSystem, system.particles.size());
  const auto count =
      static_cast<std::size_t>(std::min<std::int64_t>(number, static_cast<std::int64_t>(room)));
  for (std::size_t i = 0; i < count; ++i) {
    Particle p;
    p.type = type;
    p.life = static_cast<std::int32_t>(std::nearbyint(randomIn(sim.random, t->lifeMin, t->lifeMax)));
    p.x = x;
    p.y = y;
    p.speed = randomIn(sim.random, t->speed.min, t->speed.max);
    setDirection(p, randomIn(sim.random, t->direction.min, t->direction.max));
    p.angle = randomIn(sim.random, t->angle.min, t->angle.max);
    p.size = randomIn(sim.random, t->size.min, t->size.max);
    p.colour = StartColour(sim.random, *t);
    p.startImage = t->randomImage ? static_cast<std::int32_t>(sim.random.nextBelow(10000)) : 0;
    p.seed = static_cast<std::int32_t>(sim.random.nextBelow(100000));
    system.particles.push_back(p);
  }
}

std::int64_t ChanceCount(base::RandomGenerator& random, std::int64_t number) {
  if (number >= 0) return number;
  // Negating through unsigned arithmetic gives the magnitude even for the most negative int64; -4
  // gives n = 4, one particle in about four calls.
  const std::uint64_t n = 0 - static_cast<std::uint64_t>(number);
  // A chance below one in 2^32 never comes up.
  return n <= UINT32_MAX && random.nextBelow(static_cast<std::uint32_t>(n)) == 0 ? 1 : 0;
}

void Burst(Simulation sim, RParticleSystem& system, const Emitter& e, std::int32_t type,
           std::int64_t number) {
  if (!sim.types.find(type)) return;
  const std::int64_t room = static_cast<std::int64_t>(
      kMaxParticlesPerSystem - std::min(kMaxParticlesPerSystem, system.particles.size()));
  // A negative number first becomes 0 or 1 by chance, then the result is cut to the room left.
  number = std::min(ChanceCount(sim.random, number), room);
  const Region& r = e.region;
  for (std::int64_t i = 0; i < number; ++i) {
    double u, v;
    for (;;) {
      // The inverse bell leaves the middle empty; one coordinate drawn linearly fills the region's cross.
      const bool mixed = e.distribution == kInverseGaussian && r.shape != kLine;
      const bool linearU = mixed && sim.random.nextReal() < 0.5;
      u = randomIn(sim.random, 0, 1, linearU ? kLinear : e.distribution);
      v = randomIn(sim.random, 0, 1, mixed && !linearU ? kLinear : e.distribution);
      // Points outside the ellipse inscribed in the unit square are drawn again: u = v = 0.9 gives
      // 0.32, above 0.25.
      if (r.shape == kEllipse && (u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5) > 0.25) continue;
      if (r.shape == kDiamond && std::abs(u - 0.5) + std::abs(v - 0.5) > 0.5) continue;
      break;
    }
    const double x = r.xmin + u * (r.xmax - r.xmin);
    // A line reuses u for y, so its particles lie on the diagonal from (xmin, ymin) to (xmax,
    // ymax).
    const double y = r.ymin + (r.shape == kLine ? u : v) * (r.ymax - r.ymin);
    CreateParticles(sim, system, x, y, type, 1);
  }
}

}  // namespace tessaly::particles
