// Steps per second of a room full of instances whose step event does little, and the memory one
// instance without variables takes (its object, its places in the active list and the indexes).
#include <malloc.h>

#include <benchmark/benchmark.h>

#include "runtime/Subsystems.h"
#include "CodeActions.h"
#include "format/GameFile.h"
#include "script/Preparation.h"
#include "runtime/Runtime.h"
#include "world/CObject.h"
#include "world/Instances.h"
#include "world/RoomFlow.h"
#include "world/Step.h"
#include "world/World.h"
#include "world/WorldLoading.h"

namespace {

using namespace tessaly;

using bench::codeAction;

// One object with a create and a step event of one code action each (none when `stepCode` is
// empty), and one room with `count` of it.
format::GameFile gameWith(std::int64_t count, const std::string& createCode, const std::string& stepCode) {
  format::GameFile game;
  auto& object = game.objects.slots.emplace_back();
  object.name = "obj_thing";
  auto& record = object.record.emplace();
  if (!stepCode.empty()) {
    record.events.resize(world::ev_step + 1);
    record.events[world::ev_create].push_back({0, {{codeAction(createCode)}}});
    record.events[world::ev_step].push_back({0, {{codeAction(stepCode)}}});
  }
  auto& room = game.rooms.slots.emplace_back();
  room.name = "room_bench";
  auto& instances = room.record.emplace().instances;
  for (std::int64_t i = 0; i < count; ++i)
    instances.push_back({static_cast<std::int32_t>(i % 640), static_cast<std::int32_t>(i / 640 % 480), 0,
                         static_cast<std::int32_t>(100001 + i), ""});
  game.roomOrder.push_back(0);
  return game;
}

void startGame(Runtime& rt, const format::GameFile& game) {
  runtime::install(rt, {"language", "graphics", "world"});
  world::world(rt).fixedSeed = 1;
  script::loadGameCode(rt, game);
  world::LoadWorld(rt, game, [](std::string_view) {});
  if (!world::PrepareObjects(rt)) throw std::runtime_error("the benchmark game does not prepare");
  world::world(rt).gameRunning = true;
  world::StartGame(rt);
}

void BM_Step(benchmark::State& state) {
  const format::GameFile game = gameWith(state.range(0), "n = 0;", "n += 1;");
  Runtime rt;
  startGame(rt, game);
  for (auto _ : state) world::Step(rt);
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["instances/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Step)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Heap bytes per instance created in a running room: the instance, its places in the active
// list and in both indexes.
void BM_InstanceMemory(benchmark::State& state) {
  const std::int64_t count = 100000;
  const format::GameFile game = gameWith(0, "", "");
  for (auto _ : state) {
    Runtime rt;
    startGame(rt, game);
    const std::size_t before = mallinfo2().uordblks;
    for (std::int64_t i = 0; i < count; ++i) world::AddInstance(rt, 0, 0, 0);
    const std::size_t after = mallinfo2().uordblks;
    state.counters["bytes/instance"] = static_cast<double>(after - before) / static_cast<double>(count);
    state.counters["sizeof(CInstance)"] = static_cast<double>(sizeof(world::CInstance));
  }
}
BENCHMARK(BM_InstanceMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
