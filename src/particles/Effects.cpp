/*
 * Builds the ready-made effects on top of the particle system. Each call resets one reusable
 * particle type, sets it up for the effect's kind and size, and emits particles into one of two
 * shared systems: one above the instances and one below. Type slots are fixed. Slots 0 to 5 hold
 * explosions, kinds 1 to 9 use slot 6 + (kind-1)*3 + size, rain uses 33 and snow 34. Speeds are
 * multiplied and lives divided by EffectTimeFactor. CreateEffect creates every slot on first use,
 * before any helper reads them.
 */
#include "particles/Effects.h"

#include <cmath>

#include "particles/Particles.h"
#include "runtime/Runtime.h"
#include "world/World.h"

namespace tessaly::particles {

namespace {

// Explosion slots: 2*size for the burst and 2*size+1 for the centre, so 0 to 5.
constexpr int kExplosionTypes = 0;  // burst and centre per size
// Kind k at size s uses slot 6 + (k-1)*3 + s, so a large cloud (kind 9) ends at 32, just below
// rain.
constexpr int kKindTypes = 6;       // kinds 1 to 9, one per size
constexpr int kRainType = 33;
constexpr int kSnowType = 34;

// Rounds to the nearest integer under the current rounding mode (ties to even by default); used
// for particle lives.
std::int32_t rnd(double v) {
  return static_cast<std::int32_t>(std::nearbyint(v));
}

// The effect system for one side, made (again) when missing.
RParticleSystem& effectSystem(Particles& p, bool above) {
  // A reference into the effects record, so that the id of a recreated system is stored back.
  std::int32_t& id = above ? p.effects.above : p.effects.below;
  // Recreated when the game has destroyed it. The above system gets depth -100000 and the below
  // one 100000.
  if (!p.systems.find(id)) {
    id = p.createSystem();
    p.systems.find(id)->depth = above ? -100000 : 100000;
  }
  return *p.systems.find(id);
}

// The effect's type, back to the values of a new type: each effect sets what it needs.
ParticleType& freshType(Particles& p, int index) {
  std::int32_t& id = p.effects.types[static_cast<std::size_t>(index)];
  if (!p.types.find(id)) id = p.types.create();
  ParticleType& t = *p.types.find(id);
  // Reset so that a setting left by an earlier effect in this slot, such as a direction or
  // gravity, does not carry over.
  t = ParticleType{};
  return t;
}

void fullCircle(Range& r) {
  r = {0, 360, 0, 0};
}
void alpha2(ParticleType& t, double a, double b) {
  t.alphaStart = a;
  t.alphaEnd = b;
  // The middle is the average, e.g. 0.6 and 0 give 0.3.
  t.alphaMiddle = (a + b) / 2;
}
void alpha1(ParticleType& t, double a) {
  t.alphaStart = t.alphaMiddle = t.alphaEnd = a;
}
void life(ParticleType& t, double min, double max, double s) {
  // Lives are in steps, stretched by the inverse of the time factor: a minimum of 10 at s = 0.5
  // gives 20 steps.
  t.lifeMin = rnd(min / s);
  t.lifeMax = rnd(max / s);
}

// Everything one effect call knows.
struct Effect {
  Particles& p;
  RParticleSystem& system;
  int size;  // 0, 1, 2
  double s;  // the time factor
  double x, y;
  std::int32_t colour;
  template <class T>
  T pick(T small, T medium, T large) const {
    return size == 0 ? small : size == 1 ? medium : large;
  }
  void create(int typeIndex, double at_x, double at_y, std::int32_t c, std::int64_t number) {
    // Only the particles this call appends get colour c; particles already in the shared system
    // keep theirs.
    const std::size_t first = system.particles.size();
    CreateParticles(p.simulation(), system, at_x, at_y, p.effects.types[static_cast<std::size_t>(typeIndex)],
                    number);
    for (std::size_t i = first; i < system.particles.size(); ++i) system.particles[i].colour = c;
  }
};

void explosion(Effect& e) {
  const double size = e.pick(0.1, 0.3, 0.4);
  ParticleType& burst = freshType(e.p, kExplosionTypes + 2 * e.size);
  burst.shape = 10;
  burst.size = {size, size, e.pick(0.05, 0.1, 0.2) * e.s, 0};
  fullCircle(burst.angle);
  fullCircle(burst.direction);
  const double speed = e.pick(2, 4, 7) * e.s;
  burst.speed = {speed, speed, e.pick(-0.1, -0.18, -0.2) * e.s, 0};
  alpha2(burst, 0.6, 0);
  life(burst, e.pick(10, 12, 15), e.pick(15, 17, 20), e.s);
  ParticleType& centre = freshType(e.p, kExplosionTypes + 2 * e.size + 1);
  centre.shape = 10;
  centre.size = {size, size, e.pick(0.1, 0.2, 0.4) * e.s, 0};
  fullCircle(centre.angle);
  alpha2(centre, 0.8, 0);
  life(centre, e.pick(15, 17, 20), e.pick(15, 17, 20), e.s);
  // 20 coloured burst particles, then one centre particle with colour 0.
  e.create(kExplosionTypes + 2 * e.size, e.x, e.y, e.colour, 20);
  e.create(kExplosionTypes + 2 * e.size + 1, e.x, e.y, 0, 1);
}

void ring(Effect& e, bool ellipse) {
  const int index = kKindTypes + (ellipse ? 3 : 0) + e.size;
  ParticleType& t = freshType(e.p, index);
  t.shape = 6;
  alpha2(t, 1, 0);
  t.size = {0, 0, (ellipse ? e.pick(0.2, 0.35, 0.6) : e.pick(0.15, 0.25, 0.4)) * e.s, 0};
  if (ellipse) t.yscale = 0.5;
  life(t, e.pick(10, 13, 18), e.pick(12, 15, 20), e.s);
  e.create(index, e.x, e.y, e.colour, 1);
}

void firework(Effect& e) {
  const int index = kKindTypes + 6 + 1;  // the medium type serves every size
  ParticleType& t = freshType(e.p, index);
  t.shape = 8;
  t.size = {0.1, 0.2, 0, 0};
  t.speed = {0.5 * e.s, e.pick(3, 6, 8) * e.s, 0, 0};
  fullCircle(t.direction);
  alpha2(t, 1, 0.4);
  life(t, e.pick(15, 20, 30), e.pick(25, 30, 40), e.s);
  t.gravityAmount = e.pick(0.1, 0.15, 0.17) * e.s;
  t.gravityDirection = 270;
  e.create(index, e.x, e.y, e.colour, e.pick(75, 150, 250));
}

void smoke(Effect& e, bool up) {
  const int index = kKindTypes + (up ? 12 : 9) + e.size;
  ParticleType& t = freshType(e.p, index);
  t.shape = 10;
  t.size = {e.pick(0.2, 0.4, 0.4), e.pick(0.4, 0.7, 1.0), -0.01 * e.s, 0};
  alpha2(t, 0.4, 0);
  life(t, e.pick(25, 30, 50), e.pick(25, 30, 50), e.s);
  if (up) {
    t.direction = {90, 90, 0, 0};
    t.speed = {e.pick(3, 5, 6) * e.s, e.pick(4, 6, 7) * e.s, 0, 0};
  }
  // The 6, 11 or 16 puffs each land at an offset of nextBelow(2h) minus h on each axis, with h
  // being 5, 15 or 30.
  const std::int32_t h = e.pick(5, 15, 30);
  Simulation sim = e.p.simulation();
  for (int n = e.pick(6, 11, 16); n > 0; --n) {
    const auto i = static_cast<double>(sim.random.nextBelow(2 * h));
    const auto j = static_cast<double>(sim.random.nextBelow(2 * h));
    e.create(index, e.x - h + i, e.y - h + j, e.colour, 1);
  }
}

// Star, spark and flare: one shrinking particle.
void glint(Effect& e, std::int32_t kind) {
  const int index = kKindTypes + (kind - 1) * 3 + e.size;
  ParticleType& t = freshType(e.p, index);
  // Kind 6 uses shape 4, kind 7 shape 9 and kind 8 shape 8.
  t.shape = kind == 6 ? 4 : kind == 7 ? 9 : 8;
  const double size = e.pick(0.4, 0.75, 1.2);
  // A maximum below the minimum gives the minimum: the small star is 0.4.
  t.size = {size, kind == 6 && e.size == 0 ? 0.3 : size, e.pick(-0.02, -0.03, -0.04) * e.s, 0};
  fullCircle(t.angle);
  life(t, e.pick(20, 25, 30), e.pick(20, 25, 30), e.s);
  e.create(index, e.x, e.y, e.colour, 1);
}

void cloud(Effect& e) {
  const int index = kKindTypes + 24 + e.size;
  ParticleType& t = freshType(e.p, index);
  t.shape = 10;
  const double size = e.pick(2, 4, 8);
  t.size = {size, size, 0, 0};
  t.yscale = 0.5;
  t.alphaStart = 0;
  t.alphaMiddle = 0.3;
  t.alphaEnd = 0;
  life(t, 100, 100, e.s);
  e.create(index, e.x, e.y, e.colour, 1);
}

// Rain and snow fall over the whole room wherever the effect was asked for.
void weather(Effect& e, const world::CRoom& room, bool snow) {
  const int index = snow ? kSnowType : kRainType;
  ParticleType& t = freshType(e.p, index);
  if (snow) {
    t.shape = 13;
    t.size = {0.1, 0.25, 0, 0};
    fullCircle(t.angle);
    t.speed = {2.5 * e.s, 3 * e.s, 0, 0};
    t.direction = {240, 300, 0, 20};
    alpha1(t, 0.6);
  } else {
    t.shape = 3;
    t.size = {0.2, 0.3, 0, 0};
    t.angleRelative = true;
    t.speed = {7 * e.s, 7 * e.s, 0, 0};
    t.direction = {260, 260, 0, 0};
    alpha1(t, 0.4);
  }
  // Lives cover a share of the room's height: 0.5 for snow, so a 480-high room at s = 1 gives 240
  // steps.
  const double lifeSteps = (snow ? 0.5 : 0.2) * room.height;
  life(t, lifeSteps, lifeSteps, e.s);
  Simulation sim = e.p.simulation();
  for (int n = snow ? e.pick(1, 3, 7) : e.pick(2, 5, 9); n > 0; --n) {
    const double r = sim.random.nextReal();
    const double j = sim.random.nextBelow(20);
    // Each drop starts at y = -30 + j with j from nextBelow(20). Its x spreads over 1.2 times the
    // room width, shifted 60 to the left for snow.
    e.create(index, r * 1.2 * room.width - (snow ? 60 : 0), -30 + j, e.colour, 1);
  }
}

}  // namespace

double EffectTimeFactor(const Runtime& rt) {
  const world::World& w = world::world(rt);
  const double speed = w.room ? w.room->speed : 30;
  const double fps = w.fps;
  // A room speed or frame rate at or below 30 keeps the factor at 1.
  if (speed <= 30 || fps <= 30) return 1;
  // When the frame rate is within 20% of the room speed, the speed decides; otherwise the actual
  // rate does. Speed 60 at fps 60 gives 0.5, and speed 60 at fps 40 (ratio 1.5) gives 0.75.
  return speed / fps < 1.2 ? 30 / speed : 30 / fps;
}

void CreateEffect(Runtime& rt, bool above, std::int32_t kind, double x, double y, std::int32_t size,
                  std::int32_t colour) {
  Particles& p = particles(rt);
  // A negative first slot means no types exist yet, so all slots are created together.
  if (p.effects.types[0] < 0)
    for (std::int32_t& id : p.effects.types) id = p.types.create();
  // Sizes other than 0 and 2 count as medium, e.g. 5 gives 1.
  Effect e{p, effectSystem(p, above), size == 0 ? 0 : size == 2 ? 2 : 1, EffectTimeFactor(rt), x, y, colour};
  switch (kind) {
    case 0:
      return explosion(e);
    case 1:
      return ring(e, false);
    case 2:
      return ring(e, true);
    case 3:
      return firework(e);
    case 4:
      return smoke(e, false);
    case 5:
      return smoke(e, true);
    case 6:
    case 7:
    case 8:
      return glint(e, kind);
    case 9:
      return cloud(e);
    case 10:
      // Weather covers the current room and ignores x and y.
      return weather(e, world::world(rt).current(), false);
    case 11:
      return weather(e, world::world(rt).current(), true);
    // Unknown kinds create nothing.
    default:
      return;
  }
}

void ClearEffects(Runtime& rt) {
  particles(rt).clearEffects(rt);
}

}  // namespace tessaly::particles
