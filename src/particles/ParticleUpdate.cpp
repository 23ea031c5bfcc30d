#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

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

void spawn(Simulation sim, RParticleSystem& system, double x, double y, std::int32_t type,
           std::int32_t number) {
  if (number != 0) CreateParticles(sim, system, x, y, type, ChanceCount(sim.random, number));
}

struct Vector {
  double x, y;
};
// Velocity of (speed, direction) with the screen's downward y.
Vector velocity(double speed, double direction) {
  return {speed * std::cos(direction * kRadians), -speed * std::sin(direction * kRadians)};
}
double directionOf(Vector v) {
  if (v.x == 0 && v.y == 0) return 0;
  if (v.x == 0) return v.y > 0 ? 270 : 90;
  const double d = std::atan2(-v.y, v.x) / kRadians;
  return d < 0 ? d + 360 : d;
}

// A turn counter-clockwise on the screen by an angle given by its cosine and sine.
struct Turn {
  double c = 1, s = 0;
  static Turn by(double degrees) { return {std::cos(degrees * kRadians), std::sin(degrees * kRadians)}; }
  Vector of(double ux, double uy) const { return {ux * c + uy * s, uy * c - ux * s}; }
};

// What moving a type's particles needs, worked out once per update instead of per particle:
// the direction wiggle takes only 24 values.
struct TypeMotion {
  bool ready = false;
  Vector gravity{0, 0};
  Turn increase;
  std::array<Turn, 24> wiggle;

  void prepare(const ParticleType& t) {
    ready = true;
    if (t.gravityAmount != 0) gravity = velocity(t.gravityAmount, t.gravityDirection);
    increase = Turn::by(t.direction.increase);
    if (t.direction.wiggle != 0)
      for (int k = 0; k < 24; ++k)
        wiggle[static_cast<std::size_t>(k)] = Turn::by(t.direction.wiggle * triangle(k / 6.0));
  }
};

// Gravity and attractors change the velocity; the non-additive attractors give a displacement
// for this step only. The direction then follows from the new velocity, worked out when needed.
Vector applyForces(Vector gravity, const RParticleSystem& system, Particle& p) {
  Vector v{p.speed * p.ux + gravity.x, p.speed * p.uy + gravity.y};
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
  if (p.speed > 0) {
    p.ux = v.x / p.speed;
    p.uy = v.y / p.speed;
  } else {
    p.ux = 1;
    p.uy = 0;
  }
  p.directionStale = true;
  return displacement;
}

void move(const ParticleType& t, const TypeMotion& m, const RParticleSystem& system, bool anyAttractor,
          Particle& p) {
  p.speed = std::max(0.0, p.speed + t.speed.increase);
  if (t.direction.increase != 0) {
    const Vector u = m.increase.of(p.ux, p.uy);
    p.ux = u.x;
    p.uy = u.y;
    if (!p.directionStale) p.direction += t.direction.increase;
  }
  p.angle += t.angle.increase;
  Vector displacement{0, 0};
  if (t.gravityAmount != 0 || anyAttractor) displacement = applyForces(m.gravity, system, p);
  const double speed =
      t.speed.wiggle == 0 ? p.speed : p.speed + t.speed.wiggle * triangle(((p.age + 4 * p.seed) % 20) / 5.0);
  const Vector u = t.direction.wiggle == 0
                       ? Vector{p.ux, p.uy}
                       : m.wiggle[static_cast<std::size_t>((p.age + 3 * p.seed) % 24)].of(p.ux, p.uy);
  p.x += speed * u.x + displacement.x;
  p.y += speed * u.y + displacement.y;
}

// `previous` holds each particle's position before this update's move.
void deflect(RParticleSystem& system, const std::vector<Vector>& previous) {
  for (std::int32_t id = 0; id < system.deflectors.end(); ++id) {
    const Deflector* d = system.deflectors.find(id);
    if (!d || d->region.empty()) continue;
    const Region& r = d->region;
    for (std::size_t i = 0; i < system.particles.size(); ++i) {
      Particle& p = system.particles[i];
      if (p.x < r.xmin || p.x > r.xmax || p.y < r.ymin || p.y > r.ymax) continue;
      // A turned direction follows from the flipped vector; a known one is reflected as it stands.
      if (d->kind == 1) {
        if (!p.directionStale) {
          p.direction = 180 - p.direction;
          if (p.direction < 0) p.direction += 360;
        }
        p.ux = -p.ux;
        p.x = 2 * previous[i].x - p.x;
      } else {
        if (!p.directionStale) p.direction = 360 - p.direction;
        p.uy = -p.uy;
        p.y = 2 * previous[i].y - p.y;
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
        old = made;
        continue;
      }
      old.type = made.type;
      if (c->kind == 1) {
        old.colour = made.colour;
        old.size = made.size;
        old.startImage = made.startImage;
        old.angle = made.angle;
      } else {
        old.speed = made.speed;
        setDirection(old, made.direction);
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

// The random modes keep what creation drew, and one colour stays what it was made with (a
// colour given at creation included); the others follow the age. Particles made in this update
// are still at age 0.
bool keepsColour(const ParticleType& t, const Particle& p) {
  return t.colourMode > ColourMode::Three || (t.colourMode == ColourMode::One && p.age > 0 && p.life > 0);
}
std::int32_t colourAt(const ParticleType& t, std::int32_t age, std::int32_t life) {
  const auto c = [&](int i) { return static_cast<std::int64_t>(t.colour[i]); };
  if (age == 0 || life <= 0) return static_cast<std::int32_t>(c(0));
  if (t.colourMode == ColourMode::Two)
    return static_cast<std::int32_t>(graphics::mergeColour(c(0), c(1), std::min(double(age) / life, 1.0)));
  const double e = std::min(2.0 * age / life, 2.0);
  return static_cast<std::int32_t>(e < 1 ? graphics::mergeColour(c(0), c(1), e)
                                         : graphics::mergeColour(c(1), c(2), e - 1));
}

// The colour follows from the type, the age and the life alone. Particles made together sit side
// by side with the same age (and often the same life), so the last result is kept.
struct Appearance {
  const ParticleType* type = nullptr;
  std::int32_t age = -1, life = 0;
  std::int32_t colour = 0;

  void apply(const ParticleType& t, Particle& p) {
    p.size = std::max(0.0, p.size + t.size.increase);
    // Whether the colour is kept depends on the same three, so the memo never mixes the two.
    if (keepsColour(t, p)) return;
    if (&t != type || p.age != age || p.life != life) {
      type = &t;
      age = p.age;
      life = p.life;
      colour = colourAt(t, p.age, p.life);
    }
    p.colour = colour;
  }
};

template <class E>
bool any(const base::IdTable<E>& table) {
  for (std::int32_t id = 0; id < table.end(); ++id)
    if (table.find(id)) return true;
  return false;
}

void stream(Simulation sim, RParticleSystem& system) {
  for (std::int32_t id = 0; id < system.emitters.end(); ++id)
    if (const Emitter* e = system.emitters.find(id); e && e->number != 0)
      Burst(sim, system, *e, e->type, e->number);
}

}  // namespace

double ParticleAlpha(const ParticleType& t, const Particle& p) {
  const double e = p.life <= 0 ? 1.0 : 2.0 * p.age / p.life;
  return e < 1 ? (1 - e) * t.alphaStart + e * t.alphaMiddle : (2 - e) * t.alphaMiddle + (e - 1) * t.alphaEnd;
}

double Direction(const Particle& p) {
  return p.directionStale ? directionOf({p.ux, p.uy}) : p.direction;
}

// Aging, spawning, removing the dead and moving go in one pass over the particles, and the
// appearance too when no deflector, changer or destroyer acts between them: each particle's
// result and the order of random draws are those of the steps one after the other.
void UpdateSystem(Simulation sim, RParticleSystem& system) {
  const bool deflectors = any(system.deflectors);
  const bool between = deflectors || any(system.changers) || any(system.destroyers);
  std::vector<Vector> previous;
  const bool anyAttractor = any(system.attractors);
  std::vector<TypeMotion> motions(static_cast<std::size_t>(std::max(0, sim.types.end())) + 1);
  std::vector<Particle>& ps = system.particles;
  const std::size_t existing = ps.size();
  std::size_t kept = 0;
  Appearance appearance;
  for (std::size_t i = 0; i < ps.size(); ++i) {
    const ParticleType& t = typeOf(sim, ps[i].type);
    if (i < existing) {
      Particle& p = ps[i];
      const bool dies = ++p.age >= p.life;
      const double x = p.x, y = p.y;
      // Spawning may move the list: nothing refers into it across the call.
      spawn(sim, system, x, y, dies ? t.deathType : t.stepType, dies ? t.deathNumber : t.stepNumber);
      if (dies) continue;
    }
    const std::size_t slot =
        sim.types.find(ps[i].type) ? static_cast<std::size_t>(ps[i].type) : motions.size() - 1;
    TypeMotion& m = motions[slot];
    if (!m.ready) m.prepare(t);
    Particle p = ps[i];
    if (deflectors) previous.push_back({p.x, p.y});
    move(t, m, system, anyAttractor, p);
    if (!between) appearance.apply(t, p);
    ps[kept++] = p;
  }
  ps.resize(kept);
  if (between) {
    deflect(system, previous);
    change(sim, system);
    destroy(system);
    for (Particle& p : ps) appearance.apply(typeOf(sim, p.type), p);
  }
  stream(sim, system);
}

}  // namespace tessaly::particles
