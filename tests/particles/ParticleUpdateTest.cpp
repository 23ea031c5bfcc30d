/*
 * Exercises the update step of a particle system. Particles are made with CreateParticles or Burst
 * from entries of a TypeTable, and each UpdateSystem call ages, moves and restyles them. The same
 * call also applies the system's deflectors, attractors, destroyers, changers and stream emitters.
 * Every call goes through a Simulation built from the fixture's type table and seeded generator,
 * so the draws follow one repeatable sequence within a test. The expected numbers are traced by
 * hand from types whose ranges have equal ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "particles/ParticleSystem.h"

namespace tessaly::particles::test {
namespace {

// A type table and a system with fixed randomness: ranges collapsed, so where a particle goes,
// how it looks and when it dies are known.
class Update : public ::testing::Test {
 protected:
  Simulation sim() { return {types, random}; }
  // Creates a table entry and overwrites it with t, so the default argument gives a type with
  // every field at its default; the returned id is what CreateParticles, emitters and changers
  // take.
  std::int32_t type(ParticleType t = {}) {
    const std::int32_t id = types.create();
    *types.find(id) = t;
    return id;
  }
  // Fails the test unless exactly one particle exists; at() then throws rather than reading past
  // an empty vector.
  Particle& only() {
    EXPECT_EQ(system.particles.size(), 1u);
    return system.particles.at(0);
  }

  TypeTable types;
  // Seed 7 fixes every draw, which the chance counts and the emitter distributions below rely on
  // for stable tolerances.
  base::RandomGenerator random{7};
  RParticleSystem system;
};

TEST_F(Update, MotionWithIncreasesAndGravityIsExact) {
  ParticleType t;
  t.speed = {2, 2, 1, 0};
  t.direction = {0, 0, 0, 0};
  t.angle = {10, 10, 5, 0};
  t.size = {1, 1, 0.5, 0};
  const std::int32_t id = type(t);
  // One particle at (100, 50). The speed increase is applied before moving, so the first update
  // moves it by 3, not 2: 100 + 3 + 4 = 107.
  CreateParticles(sim(), system, 100, 50, id, 1);
  UpdateSystem(sim(), system);
  UpdateSystem(sim(), system);
  // Speed 3 then 4, to the right.
  EXPECT_DOUBLE_EQ(only().x, 107);
  EXPECT_DOUBLE_EQ(only().y, 50);
  // Angle and size grow by their increase on each update: 10 + 2 × 5 = 20 and 1 + 2 × 0.5 = 2.
  EXPECT_DOUBLE_EQ(only().angle, 20);
  EXPECT_DOUBLE_EQ(only().size, 2);
  EXPECT_EQ(only().age, 2);

  ParticleType falling;
  falling.gravityAmount = 1;
  system.particles.clear();
  // A type with only gravity set starts at rest, and gravity adds 1 to its speed on each update.
  CreateParticles(sim(), system, 0, 0, type(falling), 1);
  for (int i = 0; i < 3; ++i) UpdateSystem(sim(), system);
  // Screen y grows downwards: direction 270 falls by 1, 2, 3.
  EXPECT_NEAR(only().y, 6, 1e-9);
  EXPECT_NEAR(only().x, 0, 1e-9);
  EXPECT_NEAR(Direction(only()), 270, 1e-9);
  EXPECT_NEAR(only().speed, 3, 1e-9);
}

TEST_F(Update, LifeOneDiesInTheFirstUpdateAndSpawnsItsDeath) {
  ParticleType death;
  death.lifeMin = death.lifeMax = 5;
  const std::int32_t deathId = type(death);
  ParticleType shortLived;
  shortLived.lifeMin = shortLived.lifeMax = 1;
  shortLived.deathType = deathId;
  shortLived.deathNumber = 3;
  CreateParticles(sim(), system, 4, 9, type(shortLived), 2);
  UpdateSystem(sim(), system);
  // Each of the 2 dying particles makes deathNumber 3 particles of the death type at its own
  // position, so 2 × 3 = 6 replace the originals.
  ASSERT_EQ(system.particles.size(), 6u);
  for (const Particle& p : system.particles) {
    EXPECT_EQ(p.type, deathId);
    EXPECT_EQ(p.age, 0);  // made in this update: not aged
    EXPECT_DOUBLE_EQ(p.x, 4);
  }
  // The death particles have life 5, so five more updates age all of them out.
  for (int i = 0; i < 5; ++i) UpdateSystem(sim(), system);
  EXPECT_TRUE(system.particles.empty());
}

TEST_F(Update, StepSpawningAndChances) {
  ParticleType trail;
  trail.lifeMin = trail.lifeMax = 1000;
  ParticleType head;
  head.lifeMin = head.lifeMax = 1000;
  head.stepType = type(trail);
  head.stepNumber = 2;
  CreateParticles(sim(), system, 0, 0, type(head), 1);
  UpdateSystem(sim(), system);
  UpdateSystem(sim(), system);
  // The head leaves 2 trail particles on each update: 1 + 2 + 2 = 5.
  EXPECT_EQ(system.particles.size(), 5u);

  // One in four, and never more than one.
  int made = 0;
  // A negative count is a one-in-|n| chance of a single particle. So 4000 draws at -4 should give
  // about 1000, and 120 allows for the spread.
  for (int i = 0; i < 4000; ++i) made += static_cast<int>(ChanceCount(random, -4));
  EXPECT_NEAR(made, 1000, 120);
  // -1 always gives one particle. INT64_MIN, whose magnitude does not fit in 64 bits, must give
  // none.
  EXPECT_EQ(ChanceCount(random, -1), 1);
  EXPECT_EQ(ChanceCount(random, INT64_MIN), 0);
}

TEST_F(Update, AlphaAndColourFollowTheAge) {
  ParticleType t;
  t.lifeMin = t.lifeMax = 10;
  t.alphaStart = 1;
  t.alphaEnd = 0;
  t.alphaMiddle = 0.5;
  t.colourMode = ColourMode::Two;
  t.colour[0] = 0x0000FF;  // red
  t.colour[1] = 0xFF0000;  // blue
  CreateParticles(sim(), system, 0, 0, type(t), 1);
  // A new particle starts with exactly colour[0].
  EXPECT_EQ(only().colour, 0x0000FF);
  for (int age = 1; age <= 9; ++age) {
    UpdateSystem(sim(), system);
    // alphaMiddle 0.5 lies on the line from 1 to 0, so the expected alpha is 1 - age/10 at every
    // age.
    EXPECT_NEAR(ParticleAlpha(t, only()), 1 - age / 10.0, 1e-9) << age;
    // From red to blue over the life.
    EXPECT_NEAR(only().colour & 0xFF, (1 - age / 10.0) * 255, 1) << age;
    // The low byte falls from 255 and the top byte rises from 0 in step with age. At age 5 both
    // are about 127.5, and the tolerance of 1 covers rounding to whole channel values.
    EXPECT_NEAR(only().colour >> 16, age / 10.0 * 255, 1) << age;
  }
}

TEST_F(Update, DeflectorReflectsAndSlows) {
  ParticleType t;
  t.speed = {10, 10, 0, 0};
  t.direction = {30, 30, 0, 0};
  CreateParticles(sim(), system, 0, 0, type(t), 1);
  const std::int32_t d = system.deflectors.create();
  *system.deflectors.find(d) = {{-100, 100, -100, 100}, 1, 2};
  UpdateSystem(sim(), system);
  // The update moves first and then deflects. Direction 30 is mirrored to 180 - 30 = 150, and the
  // x step of 10·cos 30 is reversed about the x before the move.
  EXPECT_DOUBLE_EQ(only().direction, 150);
  EXPECT_NEAR(only().x, -10 * std::cos(30 * M_PI / 180), 1e-9);  // reflected about the previous x
  // Moving at direction 30 with speed 10 lowers screen y by 10·sin 30 = 5. The horizontal kind
  // keeps that y.
  EXPECT_NEAR(only().y, -5, 1e-9);
  // Friction takes 2 off the speed after the move: 10 - 2 = 8.
  EXPECT_DOUBLE_EQ(only().speed, 8);

  system.deflectors.find(d)->kind = 0;  // vertical: the y comes back
  system.deflectors.find(d)->friction = 0;
  UpdateSystem(sim(), system);
  EXPECT_DOUBLE_EQ(only().direction, 210);
  // At speed 8 and direction 150, the step would lower y by 8·sin 150 = 4. The vertical kind
  // mirrors 150 to 360 - 150 = 210 and moves y the other way from -5, giving -1.
  EXPECT_NEAR(only().y, -5 - (-8 * 0.5), 1e-9);
}

TEST_F(Update, AttractorsPullByKind) {
  struct Case {
    std::int32_t kind;
    bool additive;
    double speedAfter;
    double xAfter;
  };
  // A resting particle 10 from an attractor of force 1 and range 20.
  for (const Case c :
       {Case{1, true, 0.5, 0.5}, Case{0, true, 1, 1}, Case{2, true, 0.25, 0.25}, Case{1, false, 0, 0.5}}) {
    system = RParticleSystem{};
    CreateParticles(sim(), system, 0, 0, type(), 1);
    const std::int32_t a = system.attractors.create();
    *system.attractors.find(a) = {10, 0, 1, 20, c.kind, c.additive};
    UpdateSystem(sim(), system);
    // Kind 1 falls off linearly with distance: 1 × (1 - 10/20) = 0.5. Kind 0 pulls with the full
    // force 1, and kind 2 squares the linear factor: 0.5² = 0.25. The additive cases add the pull
    // to the speed and then move by it; the other moves the particle 0.5 toward the attractor and
    // leaves its speed at 0.
    EXPECT_NEAR(only().speed, c.speedAfter, 1e-9) << c.kind << c.additive;
    EXPECT_NEAR(only().x, c.xAfter, 1e-9) << c.kind << c.additive;
    // The pull points along +x toward the attractor at (10, 0), so the direction is 0 in every
    // case.
    EXPECT_NEAR(Direction(only()), 0, 1e-12);
  }
  // Out of range: nothing.
  system = RParticleSystem{};
  CreateParticles(sim(), system, 0, 0, type(), 1);
  *system.attractors.find(system.attractors.create()) = {30, 0, 1, 20, 0, true};
  UpdateSystem(sim(), system);
  // At distance 30, beyond range 20, the resting particle stays where it is.
  EXPECT_DOUBLE_EQ(only().x, 0);
}

TEST_F(Update, EllipseDestroyerKeepsTheCorners) {
  const std::int32_t id = type();
  for (auto [x, y] : {std::pair{50.0, 50.0}, {1.0, 1.0}, {99.0, 99.0}, {50.0, 2.0}, {150.0, 50.0}})
    CreateParticles(sim(), system, x, y, id, 1);
  *system.destroyers.find(system.destroyers.create()) = {{0, 100, 0, 100, kEllipse}};
  // In box units, (50, 2) is (0.5, 0.02), whose squared distance from the centre, 0.2304, is under
  // 0.25, so it goes with (50, 50). The corner points and (150, 50) lie outside the ellipse.
  UpdateSystem(sim(), system);
  ASSERT_EQ(system.particles.size(), 3u);
  // The survivors keep their creation order.
  EXPECT_DOUBLE_EQ(system.particles[0].x, 1);
  EXPECT_DOUBLE_EQ(system.particles[1].x, 99);
  EXPECT_DOUBLE_EQ(system.particles[2].x, 150);
}

TEST_F(Update, ChangerKinds) {
  ParticleType from;
  from.speed = {3, 3, 0, 0};
  from.size = {1, 1, 0, 0};
  from.lifeMin = from.lifeMax = 50;
  ParticleType to;
  to.speed = {0, 0, 0, 0};
  to.size = {4, 4, 0, 0};
  to.colour[0] = 0x00FF00;
  to.lifeMin = to.lifeMax = 7;
  const std::int32_t a = type(from), b = type(to);
  struct Case {
    std::int32_t kind;
    double size, speed;
    std::int32_t age, life;
  };
  // Kind 0 turns the particle into a new one of type b: age restarts at 0, and life, size and
  // speed come from b. Kind 1 takes b's size but keeps speed 3, age 1 and life 50. Kind 2 takes
  // b's speed 0 but keeps size 1, age and life.
  for (const Case c : {Case{0, 4, 0, 0, 7}, Case{1, 4, 3, 1, 50}, Case{2, 1, 0, 1, 50}}) {
    system = RParticleSystem{};
    CreateParticles(sim(), system, 10, 10, a, 1);
    *system.changers.find(system.changers.create()) = {{0, 100, 0, 100, kRectangle}, a, b, c.kind};
    UpdateSystem(sim(), system);
    EXPECT_EQ(only().type, b) << c.kind;
    EXPECT_DOUBLE_EQ(only().size, c.size) << c.kind;
    EXPECT_DOUBLE_EQ(only().speed, c.speed) << c.kind;
    EXPECT_EQ(only().age, c.age) << c.kind;
    EXPECT_EQ(only().life, c.life) << c.kind;
  }
}

TEST_F(Update, EmitterRegionsAndDistributions) {
  ParticleType still;
  still.lifeMin = still.lifeMax = 1000;
  const std::int32_t id = type(still);
  struct Case {
    std::int32_t shape, distribution;
  };
  for (const Case c : {Case{kRectangle, kLinear}, Case{kEllipse, kLinear}, Case{kDiamond, kGaussian},
                       Case{kLine, kInverseGaussian}, Case{kEllipse, kInverseGaussian}}) {
    system = RParticleSystem{};
    const Emitter e{{100, 200, 0, 50, c.shape}, c.distribution};
    // The emitter places 2000 particles in the box x 100..200, y 0..50, by its shape and
    // distribution.
    Burst(sim(), system, e, id, 2000);
    ASSERT_EQ(system.particles.size(), 2000u);
    int middle = 0;
    for (const Particle& p : system.particles) {
      // u and v map the box onto the unit square, so each shape check is written once for any box.
      const double u = (p.x - 100) / 100, v = p.y / 50;
      ASSERT_TRUE(u >= 0 && u <= 1 && v >= 0 && v <= 1);
      if (c.shape == kEllipse) {
        EXPECT_LE((u - .5) * (u - .5) + (v - .5) * (v - .5), 0.25 + 1e-12);
      }
      if (c.shape == kDiamond) {
        EXPECT_LE(std::abs(u - .5) + std::abs(v - .5), 0.5 + 1e-12);
      }
      if (c.shape == kLine) {
        // The line shape runs along the box's diagonal, so u equals v.
        EXPECT_NEAR(u, v, 1e-12);
      }
      // Counts particles in the middle fifth of the width, |u - 0.5| < 0.1; spread evenly, that is
      // 2000 / 5 = 400.
      middle += std::abs(u - 0.5) < 0.1;
    }
    // A fifth of the width holds a fifth of linear particles, more of a bell's, fewer of an inverse bell's.
    if (c.distribution == kGaussian) {
      EXPECT_GT(middle, 2000 * 0.3);
    }
    if (c.distribution == kInverseGaussian && c.shape == kLine) {
      EXPECT_LT(middle, 2000 * 0.1);
    }
    if (c.distribution == kLinear && c.shape == kRectangle) {
      EXPECT_NEAR(middle, 400, 80);
    }
  }
}

TEST_F(Update, HugeCountsAreCappedAndStreamsKeepGoing) {
  const std::int32_t id = type();
  const Emitter e{{0, 10, 0, 10, kRectangle}};
  // A billion requested is cut at the per-system limit, and a later create adds nothing more.
  Burst(sim(), system, e, id, 1000000000);
  EXPECT_EQ(system.particles.size(), kMaxParticlesPerSystem);
  CreateParticles(sim(), system, 0, 0, id, 5);
  EXPECT_EQ(system.particles.size(), kMaxParticlesPerSystem);

  system = RParticleSystem{};
  Burst(sim(), system, e, id + 1, 5);  // no such type
  CreateParticles(sim(), system, 0, 0, id, -3);
  EXPECT_TRUE(system.particles.empty());
  const std::int32_t s = system.emitters.create();
  *system.emitters.find(s) = {{0, 10, 0, 10, kRectangle}, kLinear, 3, id};
  UpdateSystem(sim(), system);
  UpdateSystem(sim(), system);
  // The stream emitter makes 3 particles on each update: 2 × 3 = 6.
  EXPECT_EQ(system.particles.size(), 6u);
}

TEST_F(Update, ARemovedTypeLeavesItsParticlesUnchanged) {
  ParticleType t;
  t.speed = {1, 1, 0, 0};
  const std::int32_t id = type(t);
  CreateParticles(sim(), system, 0, 0, id, 1);
  // The particle keeps the state it was created with and still moves by its own speed 1 after its
  // type is destroyed.
  types.destroy(id);
  UpdateSystem(sim(), system);
  EXPECT_DOUBLE_EQ(only().x, 1);
}

}  // namespace
}  // namespace tessaly::particles::test
