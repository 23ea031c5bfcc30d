// The mixer's cost: one iteration mixes one second of audio, so its time over one second is the
// share of one core the mix takes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "sound/Mixer.h"

using namespace tessaly::sound;

namespace {

std::shared_ptr<const Pcm> noiseTone(int seed) {
  auto pcm = std::make_shared<Pcm>();
  const double hz = 200 + 37 * seed;
  for (int i = 0; i < kSampleRate; ++i) {
    const auto v = static_cast<float>(0.03 * std::sin(2 * std::numbers::pi * hz * i / kSampleRate));
    pcm->samples.push_back(v);
    pcm->samples.push_back(v);
  }
  return pcm;
}

// Each voice on its own path, as each playing sound has; `effects` is the chain every path runs.
void BM_MixSecond(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  const auto effects = static_cast<std::int32_t>(state.range(1));
  Mixer mixer;
  for (int v = 0; v < voices; ++v) {
    const PathId path = mixer.addPath(v % 4 == 3);
    mixer.setEffects(path, effects);
    mixer.setLevel(path, -600, 0);
    mixer.setPan(path, (v % 5 - 2) * 1000);
    mixer.play(path, noiseTone(v), true, false);
  }
  constexpr std::size_t kBlock = 1024;  // what a device asks for at a time
  std::vector<float> out(2 * kBlock);
  for (auto _ : state) {
    for (std::size_t done = 0; done < kSampleRate; done += kBlock) mixer.mix(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
}

// A busy song: eight instruments each striking a note every sixteenth, for a minute.
std::shared_ptr<const tessaly::base::Bytes> busySong() {
  std::vector<std::uint8_t> track;
  auto add = [&track](std::initializer_list<int> bytes) {
    for (int b : bytes) track.push_back(static_cast<std::uint8_t>(b));
  };
  for (int ch = 0; ch < 8; ++ch) add({0, 0xC0 | ch, ch * 9});
  for (int step = 0; step < 480; ++step) {
    for (int ch = 0; ch < 8; ++ch) add({0, 0x90 | ch, 40 + (step * 7 + ch * 5) % 40, 90});
    for (int ch = 0; ch < 8; ++ch) add({ch == 0 ? 24 : 0, 0x80 | ch, 40 + (step * 7 + ch * 5) % 40, 0});
  }
  add({0, 0xFF, 0x2F, 0});
  const std::size_t length = track.size();
  std::vector<std::uint8_t> file;
  track.swap(file);
  add({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k'});
  for (int shift : {24, 16, 8, 0}) add({static_cast<int>((length >> shift) & 0xFF)});
  track.insert(track.end(), file.begin(), file.end());
  return std::make_shared<const tessaly::base::Bytes>(std::move(track));
}

// One MIDI song synthesised as it plays.
void BM_MidiSecond(benchmark::State& state) {
  Mixer mixer;
  SoundData song;
  song.midi = busySong();
  mixer.play(mixer.addPath(false), song, true, true);
  constexpr std::size_t kBlock = 1024;
  std::vector<float> out(2 * kBlock);
  for (auto _ : state) {
    for (std::size_t done = 0; done < kSampleRate; done += kBlock) mixer.mix(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
}

}  // namespace

BENCHMARK(BM_MidiSecond)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixSecond)
    ->ArgNames({"voices", "effects"})
    ->Args({32, 0})
    ->Args({32, 2 | 16})            // echo and reverb
    ->Args({32, 1 | 2 | 4 | 8 | 16 | 32 | 64})  // every effect a game can name
    ->Unit(benchmark::kMillisecond);
