#include <algorithm>
#include <cmath>

#include "graphics/ColourMath.h"
#include "particles/ParticleSystem.h"
#include "particles/Wiggle.h"

namespace tessaly::particles {

namespace {

constexpr double kRadians = M_PI / 180.0;

// Stands in for a type destroyed while its particles live: they keep going unchanged.
const ParticleType kGoneType{};

const ParticleType& typeOf(Simulation sim, std::int32_t type) {
  const ParticleType* t = sim.types.find(type);
  return t ? *t : kGoneType;
}

void spawn(Simulation sim, RParticleSystem& system, double x, double y, std::int32_t type, std::int32_t number) {
  if (number != 0) CreateParticles(sim, system, x, y, type, ChanceCount(sim.random, number));
}

void ageAndSpawn(Simulation sim, RParticleSystem& system) {
  const std::size_t existing = system.particles.size();
  bool anyDied = false;
  for (std::size_t i = 0; i < existing; ++i) {
    Particle& p = system.particles[i];
    const ParticleType& t = typeOf(sim, p.type);
    const double x = p.x, y = p.y;
    if (++p.age >= p.life) {
      p.alive = false;
      anyDied = true;
      spawn(sim, system, x, y, t.deathType, t.deathNumber);
    } else {
      spawn(sim, system, x, y, t.stepType, t.stepNumber);
    }
  }
  if (anyDied) std::erase_if(system.particles, [](const Particle& p) { return !p.alive; });
}

// Velocity of (speed, direction) with the screen's downward y, and back.
struct Vector {
  double x, y;
};
Vector velocity(double speed, double direction) {
  return {speed * std::cos(direction * kRadians), -speed * std::sin(direction * kRadians)};
}
double directionOf(Vector v) {
  if (v.x == 0 && v.y == 0) return 0;
  if (v.x == 0) return v.y > 0 ? 270 : 90;
  const double d = std::atan2(-v.y, v.x) / kRadians;
  return d < 0 ? d + 360 : d;
}

// Gravity and attractors; the non-additive attractors give a displacement for this step only.
Vector applyForces(const ParticleType& t, const RParticleSystem& system, Particle& p) {
  Vector v = velocity(p.speed, p.direction);
  if (t.gravityAmount != 0) {
    const Vector g = velocity(t.gravityAmount, t.gravityDirection);
    v.x += g.x;
    v.y += g.y;
  }
  Vector displacement{0, 0};
  for (std::int32_t id = 0; id < system.attractors.end(); ++id) {
    const Attractor* a = system.attractors.find(id);
    if (!a) continue;
    const double dx = a->x - p.x, dy = a->y - p.y;
    const double e = std::sqrt(dx * dx + dy * dy);
    if (e > a->distance || e == 0 || a->force == 0 || a->distance == 0) continue;
    double scale = a->force / e;
    const double fall = (a->distance - e) / a->distance;
    if (a->kind == 1) scale *= fall;
    if (a->kind == 2) scale *= fall * fall;
    Vector& target = a->additive ? v : displacement;
    target.x += dx * scale;
    target.y += dy * scale;
  }
  p.speed = std::sqrt(v.x * v.x + v.y * v.y);
  p.direction = directionOf(v);
  return displacement;
}

void move(Simulation sim, RParticleSystem& system) {
  bool anyAttractor = false;
  for (std::int32_t id = 0; id < system.attractors.end() && !anyAttractor; ++id)
    anyAttractor = system.attractors.find(id) != nullptr;
  for (Particle& p : system.particles) {
    const ParticleType& t = typeOf(sim, p.type);
    p.xprevious = p.x;
    p.yprevious = p.y;
    p.speed = std::max(0.0, p.speed + t.speed.increase);
    p.direction += t.direction.increase;
    p.angle += t.angle.increase;
    Vector displacement{0, 0};
    if (t.gravityAmount != 0 || anyAttractor) displacement = applyForces(t, system, p);
    const double speed = p.speed + t.speed.wiggle * triangle(((p.age + 4 * p.seed) % 20) / 5.0);
    const double direction = p.direction + t.direction.wiggle * triangle(((p.age + 3 * p.seed) % 24) / 6.0);
    const Vector step = velocity(speed, direction);
    p.x += step.x + displacement.x;
    p.y += step.y + displacement.y;
  }
}

void deflect(RParticleSystem& system) {
  for (std::int32_t id = 0; id < system.deflectors.end(); ++id) {
    const Deflector* d = system.deflectors.find(id);
    if (!d || d->region.empty()) continue;
    const Region& r = d->region;
    for (Particle& p : system.particles) {
      if (p.x < r.xmin || p.x > r.xmax || p.y < r.ymin || p.y > r.ymax) continue;
      if (d->kind == 1) {
        p.direction = 180 - p.direction;
        if (p.direction < 0) p.direction += 360;
        p.x = 2 * p.xprevious - p.x;
      } else {
        p.direction = 360 - p.direction;
        p.y = 2 * p.yprevious - p.y;
      }
      p.speed = std::max(0.0, p.speed - d->friction);
    }
  }
}

void change(Simulation sim, RParticleSystem& system) {
  for (std::int32_t id = 0; id < system.changers.end(); ++id) {
    const Changer* c = system.changers.find(id);
    if (!c || c->region.empty() || !sim.types.find(c->type2)) continue;
    for (std::size_t i = 0; i < system.particles.size(); ++i) {
      Particle& p = system.particles[i];
      if (p.type != c->type1 || !c->region.contains(p.x, p.y)) continue;
      // The new particle is made as a creation would make it, then lent to the old one.
      const std::size_t before = system.particles.size();
      CreateParticles(sim, system, p.x, p.y, c->type2, 1);
      if (system.particles.size() == before) return;  // the system is full
      Particle made = system.particles.back();
      system.particles.pop_back();
      Particle& old = system.particles[i];
      if (c->kind == 0) {
        made.xprevious = old.xprevious;
        made.yprevious = old.yprevious;
        old = made;
        continue;
      }
      old.type = made.type;
      if (c->kind == 1) {
        old.colour = made.colour;
        old.alpha = made.alpha;
        old.size = made.size;
        old.startImage = made.startImage;
        old.angle = made.angle;
      } else {
        old.speed = made.speed;
        old.direction = made.direction;
      }
    }
  }
}

void destroy(RParticleSystem& system) {
  for (std::int32_t id = 0; id < system.destroyers.end(); ++id) {
    const Destroyer* d = system.destroyers.find(id);
    if (!d || d->region.empty()) continue;
    std::erase_if(system.particles, [&](const Particle& p) { return d->region.contains(p.x, p.y); });
  }
}

// Particles made in this update are still at age 0; the random modes keep what creation drew.
std::int32_t laterColour(const ParticleType& t, const Particle& p) {
  if (p.age == 0 || p.life <= 0) return t.colourMode <= ColourMode::Three ? static_cast<std::int32_t>(t.colour[0]) : p.colour;
  const auto c = [&](int i) { return static_cast<std::int64_t>(t.colour[i]); };
  if (t.colourMode == ColourMode::Two)
    return static_cast<std::int32_t>(graphics::mergeColour(c(0), c(1), std::min(double(p.age) / p.life, 1.0)));
  if (t.colourMode == ColourMode::Three) {
    const double e = std::min(2.0 * p.age / p.life, 2.0);
    return static_cast<std::int32_t>(e < 1 ? graphics::mergeColour(c(0), c(1), e) : graphics::mergeColour(c(1), c(2), e - 1));
  }
  return p.colour;
}

void appearance(Simulation sim, RParticleSystem& system) {
  for (Particle& p : system.particles) {
    const ParticleType& t = typeOf(sim, p.type);
    p.size = std::max(0.0, p.size + t.size.increase);
    p.colour = laterColour(t, p);
    const double e = p.life <= 0 ? 1.0 : 2.0 * p.age / p.life;
    p.alpha = e < 1 ? (1 - e) * t.alphaStart + e * t.alphaMiddle : (2 - e) * t.alphaMiddle + (e - 1) * t.alphaEnd;
  }
}

void stream(Simulation sim, RParticleSystem& system) {
  for (std::int32_t id = 0; id < system.emitters.end(); ++id)
    if (const Emitter* e = system.emitters.find(id); e && e->number != 0) Burst(sim, system, *e, e->type, e->number);
}

}  // namespace

void UpdateSystem(Simulation sim, RParticleSystem& system) {
  ageAndSpawn(sim, system);
  move(sim, system);
  deflect(system);
  change(sim, system);
  destroy(system);
  appearance(sim, system);
  stream(sim, system);
}

}  // namespace tessaly::particles
