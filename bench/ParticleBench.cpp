// One particle system with one type fed by a stream emitter, at 10 000 and 100 000 live
// particles: the update per step, and the drawing through the OpenGL device (to compare with
// draw_bench's minimal program drawing as many 16 x 16 quads).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/Device.h"
#include "graphics/Graphics.h"
#include "particles/ParticleDraw.h"
#include "particles/ParticleShapes.h"
#include "particles/ParticleSystem.h"
#include "platform/Window.h"

namespace {

using namespace tessaly;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kLife = 100;

// A type that moves, turns, fades and changes colour, as smoke or sparks do; wiggles on.
particles::ParticleType smoke() {
  particles::ParticleType t;
  t.shape = 1;  // disk, 64 x 64, drawn at 16 x 16
  t.size = {0.25, 0.25, 0, 0};
  t.speed = {1, 3, -0.01, 0.5};
  t.direction = {0, 360, 0.5, 10};
  t.angle = {0, 360, 2, 0};
  t.gravityAmount = 0.02;
  t.lifeMin = t.lifeMax = kLife;
  t.colourMode = particles::ColourMode::Two;
  t.colour[0] = 0x2080FF;
  t.colour[1] = 0x404040;
  t.alphaStart = 1;
  t.alphaMiddle = 0.6;
  t.alphaEnd = 0;
  return t;
}

// A system whose stream keeps `count` particles alive once it has run a whole life.
struct Stream {
  explicit Stream(std::int64_t count) {
    type = types.create();
    *types.find(type) = smoke();
    const std::int32_t e = system.emitters.create();
    *system.emitters.find(e) = {{0, kWidth, 0, kHeight, particles::kRectangle},
                                particles::kLinear,
                                static_cast<std::int32_t>(count / kLife),
                                type};
    for (int i = 0; i <= kLife; ++i) update();
  }
  void update() { particles::UpdateSystem({types, random}, system); }

  particles::TypeTable types;
  base::RandomGenerator random{42};
  particles::RParticleSystem system;
  std::int32_t type = -1;
};

void BM_ParticleUpdate(benchmark::State& state) {
  Stream stream(state.range(0));
  for (auto _ : state) stream.update();
  const auto live = static_cast<double>(stream.system.particles.size());
  state.counters["particles"] = live;
  // CPU seconds per particle and update (shown with an SI prefix: 40n is 40 ns).
  state.counters["per_particle"] =
      benchmark::Counter(live * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(live));
}

void BM_ParticleDraw(benchmark::State& state) {
  Stream stream(state.range(0));
  auto window = platform::openGameWindow(true, kWidth, kHeight);
  window->openContext();
  const std::unique_ptr<graphics::Device> device = graphics::createOpenGlDevice();
  std::vector<std::string> backgroundNames, fontNames;
  graphics::Graphics g(backgroundNames, fontNames);
  g.setDevice(device.get());
  g.setRegion(kWidth, kHeight);
  std::array<std::int32_t, particles::kShapeCount> shapes;
  for (int s = 0; s < particles::kShapeCount; ++s)
    shapes[static_cast<std::size_t>(s)] =
        g.textures.fromAlpha(particles::kShapeSide, particles::kShapeSide, particles::ShapeImage(s));
  for (auto _ : state) {
    device->clear(0xFF000000, true, false);
    particles::DrawSystem(g, stream.types, stream.system, shapes);
    // Reading a pixel waits until the rasteriser has drawn the whole frame.
    benchmark::DoNotOptimize(device->readPixels(0, 0, 0, 1, 1));
  }
  state.counters["particles"] = static_cast<double>(stream.system.particles.size());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(stream.system.particles.size()));
  g.setDevice(nullptr);
}

}  // namespace

BENCHMARK(BM_ParticleUpdate)->Arg(10000)->Arg(100000)->MeasureProcessCPUTime();
BENCHMARK(BM_ParticleDraw)
    ->Arg(10000)
    ->Arg(100000)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
