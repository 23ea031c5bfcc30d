// The collision phase, a whole step and the collision queries in rooms of 1 000 to 20 000
// instances: half of them movers (speed 2, any direction, wrapping round the room), half solid
// rocks, 16 x 16 each, spread at the same density whatever their number. A mover that meets a
// rock turns back in its collision event.
#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>

#include "runtime/Subsystems.h"
#include "CodeActions.h"
#include "format/GameFile.h"
#include "functions/Functions.h"
#include "motion/CollisionPhase.h"
#include "motion/MotionState.h"
#include "motion/PlaceTester.h"
#include "motion/SpriteTable.h"
#include "script/Preparation.h"
#include "runtime/Runtime.h"
#include "world/CObject.h"
#include "world/RoomFlow.h"
#include "world/Step.h"
#include "world/World.h"
#include "world/WorldLoading.h"

namespace {

using namespace tessaly;

constexpr std::int32_t kMover = 0;
constexpr std::int32_t kRock = 1;

using bench::codeAction;

format::GameFile gameWith(std::int64_t count) {
  format::GameFile game;
  auto& sprite = game.sprites.slots.emplace_back();
  sprite.name = "spr_block";
  auto& image = sprite.record.emplace().images.emplace_back();
  image.width = image.height = 16;
  image.pixels.assign(16 * 16 * 4, 0xFF);
  format::MaskRecord& mask = sprite.record->masks.emplace_back();
  mask.width = mask.height = 16;
  mask.right = mask.bottom = 15;
  mask.bits.assign(16 * 16, true);

  auto& mover = game.objects.slots.emplace_back();
  mover.name = "obj_mover";
  auto& moverRecord = mover.record.emplace();
  moverRecord.spriteIndex = 0;
  moverRecord.events.resize(world::ev_collision + 1);
  moverRecord.events[world::ev_create].push_back({0, {{codeAction("speed = 2; direction = random(360);")}}});
  moverRecord.events[world::ev_step].push_back({0, {{codeAction("move_wrap(true, true, 0);")}}});
  moverRecord.events[world::ev_collision].push_back(
      {kRock, {{codeAction("hspeed = -hspeed; vspeed = -vspeed;")}}});
  auto& rock = game.objects.slots.emplace_back();
  rock.name = "obj_rock";
  rock.record.emplace().spriteIndex = 0;
  rock.record->solid = true;

  // 40 x 40 pixels of room for each instance, whatever their number.
  const auto side = static_cast<std::int32_t>(40 * std::sqrt(static_cast<double>(count)));
  auto& room = game.rooms.slots.emplace_back();
  room.name = "room_bench";
  auto& r = room.record.emplace();
  r.width = r.height = side;
  std::uint32_t seed = 1;
  const auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  for (std::int64_t i = 0; i < count; ++i)
    r.instances.push_back({static_cast<std::int32_t>(next() % side), static_cast<std::int32_t>(next() % side),
                           i % 2 == 0 ? kMover : kRock, static_cast<std::int32_t>(100001 + i), ""});
  game.roomOrder.push_back(0);
  return game;
}

void startGame(Runtime& rt, const format::GameFile& game) {
  runtime::install(rt, {"language", "general", "graphics", "world", "motion"});
  world::world(rt).fixedSeed = 1;
  script::loadGameCode(rt, game);
  motion::sprites(rt).load(game.sprites);
  world::LoadWorld(rt, game, [](std::string_view) {});
  if (!world::PrepareObjects(rt)) throw std::runtime_error("the benchmark game does not prepare");
  world::world(rt).gameRunning = true;
  world::StartGame(rt);
}

void countSteps(benchmark::State& state) {
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The whole step: step events, motion, the collision phase and the rest.
void BM_Step(benchmark::State& state) {
  Runtime rt;
  startGame(rt, gameWith(state.range(0)));
  for (auto _ : state) world::Step(rt);
  countSteps(state);
}
BENCHMARK(BM_Step)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The collision phase alone, looked up through the grid of boxes (as the step does) or by
// walking the whole list for every instance.
void BM_CollisionPhase(benchmark::State& state) {
  Runtime rt;
  startGame(rt, gameWith(state.range(0)));
  world::Step(rt);
  const auto indexFrom = state.range(1) ? std::size_t{32} : std::numeric_limits<std::size_t>::max();
  for (auto _ : state) motion::RunCollisionPhase(rt, indexFrom);
  countSteps(state);
}
BENCHMARK(BM_CollisionPhase)
    ->Args({1000, 1})
    ->Args({5000, 1})
    ->Args({20000, 1})
    ->Args({1000, 0})
    ->Args({5000, 0})
    ->Unit(benchmark::kMillisecond);

// One query by a mover at places spread over the room.
template <class Query>
void queries(benchmark::State& state, Query&& query) {
  Runtime rt;
  startGame(rt, gameWith(state.range(0)));
  world::CInstance& self = rt.instances.at(0);
  const double side = world::world(rt).current().width;
  double x = 0;
  std::int64_t found = 0;
  for (auto _ : state) {
    x = std::fmod(x + 37.3, side);
    found += query(rt, self, x, std::fmod(x * 7.1, side));
  }
  benchmark::DoNotOptimize(found);
  state.counters["queries/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Calls the built-in function `name` as code would, with self as the calling instance.
double callFunction(Runtime& rt, world::CInstance& self, const char* name,
                    std::initializer_list<double> args) {
  script::RValue values[script::kMaxArguments];
  int n = 0;
  for (double a : args) values[n++].setReal(a);
  script::Call call{rt, &self, &self, n, values};
  script::RValue result;
  rt.functions.at(rt.functions.find(name)).handler(call, result);
  return result.real;
}

void BM_PlaceFree(benchmark::State& state) {
  queries(state, [](Runtime& rt, world::CInstance& self, double x, double y) {
    return motion::placeFree(rt, self, x, y, motion::Against::Solid);
  });
}
BENCHMARK(BM_PlaceFree)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

void BM_CollisionRectangle(benchmark::State& state) {
  queries(state, [](Runtime& rt, world::CInstance& self, double x, double y) {
    return callFunction(rt, self, "collision_rectangle", {x, y, x + 40, y + 30, kRock, 1, 1}) > 0;
  });
}
BENCHMARK(BM_CollisionRectangle)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

void BM_CollisionLineAll(benchmark::State& state) {
  queries(state, [](Runtime& rt, world::CInstance& self, double x, double y) {
    return callFunction(rt, self, "collision_line", {x, y, x + 200, y + 50, -3, 1, 1}) > 0;
  });
}
BENCHMARK(BM_CollisionLineAll)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
