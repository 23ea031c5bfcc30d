// How long loading the game data takes as games grow: the container, scrambling and records.
#include <benchmark/benchmark.h>

#include "format/GameFileReader.h"
#include "format/GameFileWriter.h"

using namespace tessaly;

namespace {

// A game of `count` sprites of 64 x 64 pixels and `count` rooms of 50 instances each.
format::GameFile gameOf(int count) {
  format::GameFile g;
  // Names room 0, the first room made below, as the only room in the order.
  g.roomOrder = {0};
  g.libraryImage = {1, 2, 3};
  for (int i = 0; i < count; ++i) {
    auto& sprite = g.sprites.slots.emplace_back();
    sprite.name = "spr_" + std::to_string(i);
    auto& record = sprite.record.emplace();
    auto& image = record.images.emplace_back();
    image.width = image.height = 64;
    // Pixel bytes take the sprite's number cast to uint8, so they wrap every 256 sprites: with
    // 1000 sprites, sprite 256 matches sprite 0.
    image.pixels.assign(64 * 64 * 4, static_cast<std::uint8_t>(i));
    auto& mask = record.masks.emplace_back();
    mask.width = mask.height = 64;
    mask.right = mask.bottom = 63;
    mask.bits.assign(64 * 64, true);
    auto& room = g.rooms.slots.emplace_back();
    room.name = "room_" + std::to_string(i);
    auto& r = room.record.emplace();
    // Instance ids run on from 100001 without repeats across rooms: room 1's first instance gets
    // 100051.
    for (int k = 0; k < 50; ++k) r.instances.push_back({k * 10, k * 5, 0, 100001 + i * 50 + k, "x = 1"});
  }
  return g;
}

void ReadGameData(benchmark::State& state) {
  // The data is encoded once outside the timed loop, and each iteration decodes it into a fresh
  // GameFile.
  const base::Bytes data = format::writeGameData(gameOf(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    format::GameFile game;
    benchmark::DoNotOptimize(format::readGameData(data, game));
  }
  // Throughput counts the encoded bytes read per iteration.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(ReadGameData)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void WriteGameData(benchmark::State& state) {
  const format::GameFile game = gameOf(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(format::writeGameData(game));
}
// Writing is timed on games of up to 100 sprites and rooms, reading on games of up to 1000.
BENCHMARK(WriteGameData)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
