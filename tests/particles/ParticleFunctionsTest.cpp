/*
 * Drives the particle functions through the script function table on a runtime with the language,
 * graphics, world and particles subsystems. Draws go to a recording device. The tests read the
 * Particles state of the runtime directly, using its types, systems, effect systems and action
 * system, to check what each call changed. A fixed random seed keeps particle placement and lives
 * the same from run to run.
 */
#include <gtest/gtest.h>

#include "functions/FunctionFixture.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsSubsystem.h"
#include "graphics/RecordingDevice.h"
#include "particles/Particles.h"
#include "particles/ParticlesSubsystem.h"
#include "runtime/Subsystem.h"
#include "script/LanguageSubsystem.h"
#include "world/CRoom.h"
#include "world/World.h"
#include "world/WorldSubsystem.h"

namespace tessaly::particles::test {
namespace {

using functions::Args;

// A runtime with the world and the particles installed on a recording device.
class ParticleFunctions : public functions::FunctionFixture {
 protected:
  ParticleFunctions() {
    // Installs the subsystems the particle functions use, with particles last.
    runtime::install(rt, {&script::kSubsystem, &graphics::kSubsystem, &world::kSubsystem, &kSubsystem});
    graphics::graphics(rt).setDevice(&device);
    // A fixed seed makes the random lives and places checked below repeatable.
    rt.random.setSeed(11);
  }
  // The device is a member and is destroyed before the base's runtime, so the graphics pointer is
  // reset first.
  ~ParticleFunctions() override { graphics::graphics(rt).setDevice(nullptr); }
  Particles& p() { return particles(rt); }
  // Dereferences the lookup without a check, so it may be called only with an id that exists.
  RParticleSystem& system(std::int32_t id) { return *p().systems.find(id); }

  graphics::RecordingDevice device;
};

// Calls with unknown type, system or emitter ids must neither fail nor report errors.
TEST_F(ParticleFunctions, MissingIdsDoNothingAndGiveZero) {
  EXPECT_EQ(real("part_type_exists", {0}), 0);
  EXPECT_EQ(real("part_system_exists", {-1}), 0);
  EXPECT_EQ(real("part_particles_count", {3}), 0);
  EXPECT_EQ(real("part_emitter_create", {3}), 0);
  EXPECT_EQ(real("part_emitter_exists", {3, 0}), 0);
  const double ps = real("part_system_create");
  EXPECT_EQ(real("part_emitter_exists", {ps, 0}), 0);
  call("part_emitter_burst", {ps, 5, 0, 10});
  call("part_particles_create", {ps, 0, 0, 7, 10});
  call("part_type_size", {7, 1, 2, 3, 4});
  call("part_attractor_force", {ps, 2, 1, 1, 1, 1});
  call("part_system_update", {99});
  call("part_system_drawit", {99});
  EXPECT_EQ(real("part_particles_count", {ps}), 0);
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(ParticleFunctions, SlotsAreReusedAndClearingRestoresDefaults) {
  const double a = real("part_type_create"), b = real("part_type_create");
  call("part_type_destroy", {a});
  // A destroyed type's slot is handed out again by the next create.
  EXPECT_EQ(real("part_type_create"), a);
  call("part_type_life", {b, 3, 9});
  call("part_type_clear", {b});
  // Clearing a type returns its lifetime to the default maximum of 100.
  EXPECT_EQ(p().types.find(static_cast<std::int32_t>(b))->lifeMax, 100);

  const double ps = real("part_system_create");
  call("part_system_depth", {ps, 5});
  call("part_system_position", {ps, 10, 20});
  call("part_system_draw_order", {ps, 0});
  call("part_system_automatic_draw", {ps, 0});
  const double e = real("part_emitter_create", {ps});
  // Streams 2 particles of type b per update, so one update makes 2.
  call("part_emitter_stream", {ps, e, b, 2});
  call("part_system_update", {ps});
  EXPECT_EQ(real("part_particles_count", {ps}), 2);
  call("part_system_clear", {ps});
  const RParticleSystem& s = system(static_cast<std::int32_t>(ps));
  EXPECT_EQ(s.depth, 0);
  EXPECT_EQ(s.x, 0);
  // Clearing a system resets its depth, position and flags, and removes its emitters and
  // particles.
  EXPECT_TRUE(s.oldToNew && s.automaticDraw && s.automaticUpdate);
  EXPECT_EQ(real("part_emitter_exists", {ps, e}), 0);
  EXPECT_EQ(real("part_particles_count", {ps}), 0);
  // The built-in shapes were made with the first system.
  for (std::int32_t texture : p().shapeTextures) EXPECT_TRUE(graphics::graphics(rt).textures.valid(texture));
}

TEST_F(ParticleFunctions, ColourVariantAndTypeSettersReachTheParticles) {
  const double t = real("part_type_create");
  call("part_type_alpha2", {t, 1, 0});
  call("part_type_orientation", {t, 10, 10, 0, 0, 1});
  const double ps = real("part_system_create");
  // Creates 3 particles of colour 255 at 5, 6.
  call("part_particles_create_color", {ps, 5, 6, t, 255, 3});
  const RParticleSystem& s = system(static_cast<std::int32_t>(ps));
  ASSERT_EQ(s.particles.size(), 3u);
  EXPECT_EQ(s.particles[0].colour, 255);
  EXPECT_EQ(s.particles[0].angle, 10);
  const ParticleType& type = *p().types.find(static_cast<std::int32_t>(t));
  // With alpha 1 at the start and 0 at the end, the middle alpha is 0.5.
  EXPECT_DOUBLE_EQ(type.alphaMiddle, 0.5);
  EXPECT_TRUE(type.angleRelative);
}

TEST_F(ParticleFunctions, DrawOrderPlacementAndBlend) {
  const double t = real("part_type_create");
  call("part_type_shape", {t, 0});
  call("part_type_blend", {t, 1});
  const double ps = real("part_system_create");
  call("part_system_position", {ps, 100, 0});
  call("part_particles_create_color", {ps, 1, 2, t, 0x0000FF, 1});
  call("part_particles_create_color", {ps, 3, 4, t, 0x00FF00, 1});
  auto drawnColours = [&] {
    std::vector<std::uint32_t> colours;
    for (const auto& d : device.draws) colours.push_back(d.vertices.at(0).colour);
    return colours;
  };
  call("part_system_drawit", {ps});
  ASSERT_EQ(device.draws.size(), 2u);
  // In the default order the older particle is drawn first.
  EXPECT_EQ(drawnColours(), (std::vector<std::uint32_t>{0xFFFF0000, 0xFF00FF00}));
  // The 64 x 64 shape with its origin in the middle lands on the particle's place.
  EXPECT_FLOAT_EQ(device.draws[0].vertices[0].x, 101 - 32 - 0.5f);
  EXPECT_FLOAT_EQ(device.draws[0].vertices[0].y, 2 - 32 - 0.5f);
  // Blend 1 draws with destination blend 2 and with interpolation on, and the device's blend is
  // restored to 6 afterwards.
  EXPECT_EQ(device.draws[0].state.destinationBlend, 2);  // additive
  EXPECT_TRUE(device.draws[0].state.interpolate);
  EXPECT_EQ(device.state.destinationBlend, 6);  // back to normal afterwards

  device.draws.clear();
  call("part_system_draw_order", {ps, 0});
  call("part_system_drawit", {ps});
  // Draw order 0 draws the newest particle first.
  EXPECT_EQ(drawnColours(), (std::vector<std::uint32_t>{0xFF00FF00, 0xFFFF0000}));

  // A shape out of range draws nothing.
  device.draws.clear();
  call("part_type_shape", {t, 14});
  call("part_system_drawit", {ps});
  EXPECT_TRUE(device.draws.empty());
}

TEST_F(ParticleFunctions, DepthsForTheRoomDrawing) {
  const double a = real("part_system_create"), b = real("part_system_create"), c = real("part_system_create");
  call("part_system_depth", {a, 10});
  call("part_system_depth", {b, -5});
  call("part_system_depth", {c, 50});
  call("part_system_automatic_draw", {c, 0});
  // c has automatic drawing off, so it is skipped: the largest depth below infinity is 10, and
  // below 10 it is -5.
  EXPECT_EQ(p().largestDepthBelow(HUGE_VAL), 10);
  EXPECT_EQ(p().largestDepthBelow(10), -5);
  // Nothing lies below -5, so the answer is kNone.
  EXPECT_EQ(p().largestDepthBelow(-5), world::ParticleDrawing::kNone);
}

TEST_F(ParticleFunctions, Effects) {
  world::World& w = world::world(rt);
  w.room = &w.current();
  w.current().width = 640;
  w.current().height = 480;
  w.current().speed = 30;
  // Effect type 0 at 50, 60, size 0, colour 255, goes to the above system at depth -100000.
  call("effect_create_above", {0, 50, 60, 0, 255});
  const RParticleSystem& above = system(p().effects.above);
  EXPECT_EQ(above.depth, -100000);
  ASSERT_EQ(above.particles.size(), 21u);
  for (std::size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(above.particles[i].colour, 255);
    EXPECT_GE(above.particles[i].life, 10);
    EXPECT_LE(above.particles[i].life, 15);
  }
  // The last of the 21 particles has colour 0 and the longest life, 15.
  EXPECT_EQ(above.particles[20].colour, 0);
  EXPECT_EQ(above.particles[20].life, 15);

  // Effect type 10 uses the below system at depth 100000 and makes 5 particles across and above
  // the room.
  call("effect_create_below", {10, 0, 0, 1, 0xFF0000});
  const RParticleSystem& below = system(p().effects.below);
  EXPECT_EQ(below.depth, 100000);
  ASSERT_EQ(below.particles.size(), 5u);
  for (const Particle& rain : below.particles) {
    EXPECT_TRUE(rain.x >= 0 && rain.x <= 768);
    EXPECT_TRUE(rain.y >= -30 && rain.y <= -11);
    EXPECT_EQ(rain.life, 96);
  }
  call("effect_create_above", {12, 0, 0, 1, 0});
  call("effect_create_above", {7, 0, 0, 5, 0});  // any other size is medium
  // The two calls add one particle between them, and it has the medium size 0.75.
  EXPECT_EQ(above.particles.size(), 22u);
  EXPECT_DOUBLE_EQ(above.particles.back().size, 0.75);

  const std::int32_t belowId = p().effects.below;
  call("effect_clear");
  EXPECT_TRUE(above.particles.empty() && below.particles.empty());
  call("effect_create_below", {1, 0, 0, 0, 0});
  // Clearing empties the effect systems but keeps them, so the same below system is used again.
  EXPECT_EQ(p().effects.below, belowId);

  // At room speed 60 and 60 frames a second the factor is one half: lives double, speeds halve.
  w.current().speed = 60;
  w.fps = 60;
  call("effect_clear");
  call("effect_create_above", {0, 0, 0, 0, 0});
  EXPECT_GE(above.particles[0].life, 20);
  EXPECT_LE(above.particles[0].life, 30);
  EXPECT_DOUBLE_EQ(above.particles[0].speed, 1);
  EXPECT_EQ(above.particles[20].life, 30);
  // The room pointer is reset because it points into the world of this test.
  w.room = nullptr;
}

TEST_F(ParticleFunctions, Actions) {
  // A burst before any emitter exists reports an error.
  call("action_partemit_burst", {0, 0, 10});
  ASSERT_EQ(errors.messages.size(), 1u);
  EXPECT_EQ(errors.messages[0], "The particle emitter must first be created.");
  // The action system is made at depth -20, and the type is given a life of exactly 5.
  call("action_partsyst_create", {-20});
  call("action_parttype_create", {0, 1, -1, 1, 1, 0});
  call("action_parttype_life", {0, 5, 5});
  // Emitter 3 covers the box from 10 to 20 in x and from 30 to 40 in y.
  call("action_partemit_create", {3, 0, 10, 20, 30, 40});
  call("action_partemit_burst", {3, 0, 7});
  const RParticleSystem& s = system(p().actions.system);
  EXPECT_EQ(s.depth, -20);
  ASSERT_EQ(s.particles.size(), 7u);
  for (const Particle& q : s.particles) {
    EXPECT_TRUE(q.x >= 10 && q.x <= 20 && q.y >= 30 && q.y <= 40);
    EXPECT_EQ(q.life, 5);
  }
  call("action_partemit_stream", {3, 0, 2});
  // An update adds the 2 streamed particles to the 7 from the burst.
  call("part_system_update", {p().actions.system});
  EXPECT_EQ(s.particles.size(), 9u);
  call("action_partsyst_clear");
  EXPECT_TRUE(s.particles.empty());
  call("action_partemit_destroy", {3});
  call("action_partemit_stream", {3, 0, 2});
  // Streaming from the destroyed emitter adds the second error.
  EXPECT_EQ(errors.messages.size(), 2u);
}

}  // namespace
}  // namespace tessaly::particles::test
