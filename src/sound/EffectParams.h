#pragma once
#include <cstdint>

namespace tessaly::sound {

// The effect bits of a sound, in the order its chain is built.
enum EffectBit : std::int32_t {
  kChorus = 1,
  kEcho = 2,
  kFlanger = 4,
  kGargle = 8,
  kReverb = 16,
  kCompressor = 32,
  kEqualizer = 64,
  kDistortion = 128,
  kI3dl2Reverb = 256,
};
inline constexpr EffectBit kChainOrder[] = {kChorus, kEcho,       kFlanger,    kGargle,     kReverb,
                                            kCompressor, kEqualizer, kDistortion, kI3dl2Reverb};

// Parameter sets with the effects' standard defaults. A set with any value outside its range is
// refused as a whole and the effect keeps what it had (`valid`).
struct ModulationParams {  // chorus and flanger
  float wetDry;     // 0..100 % of the output that is the effect
  float depth;      // 0..100 % of the delay that the oscillator sweeps
  float feedback;   // -99..99 %
  float frequency;  // oscillator, 0..10 Hz
  std::int32_t wave;   // 0 triangle, 1 sine
  float delay;      // chorus 0..20 ms, flanger 0..4 ms
  std::int32_t phase;  // right against left oscillator: 0..4 for -180, -90, 0, 90, 180 degrees
};
inline constexpr ModulationParams kChorusDefaults{50, 10, 25, 1.1f, 1, 16, 3};
inline constexpr ModulationParams kFlangerDefaults{50, 100, -50, 0.25f, 1, 2, 2};
inline constexpr float kChorusMaxDelay = 20;
inline constexpr float kFlangerMaxDelay = 4;

struct EchoParams {
  float wetDry = 50;      // 0..100 %
  float feedback = 50;    // 0..100 %
  float leftDelay = 500;  // 1..2000 ms
  float rightDelay = 500;
  std::int32_t panDelay = 0;  // 1: each repeat changes sides
};

struct GargleParams {
  std::int32_t rate = 20;  // 1..1000 Hz
  std::int32_t wave = 0;   // 0 triangle, 1 square
};

struct ReverbParams {
  float inGain = 0;       // -96..0 dB
  float mix = 0;          // -96..0 dB, level of the reverberation
  float time = 1000;      // 0.001..3000 ms
  float hfRatio = 0.001f; // 0.001..0.999: high frequencies' decay time against the whole
};

struct CompressorParams {
  float gain = 0;         // -60..60 dB after compression
  float attack = 10;      // 0.01..500 ms
  float release = 200;    // 50..3000 ms
  float threshold = -20;  // -60..0 dB
  float ratio = 3;        // 1..100
  float predelay = 4;     // 0..4 ms
};

struct EqualizerParams {
  float center = 8000;   // 80..16000 Hz
  float bandwidth = 12;  // 1..36 semitones
  float gain = 0;        // -15..15 dB
};

bool valid(const ModulationParams& p, float maxDelay);
bool valid(const EchoParams& p);
bool valid(const GargleParams& p);
bool valid(const ReverbParams& p);
bool valid(const CompressorParams& p);
bool valid(const EqualizerParams& p);

}  // namespace tessaly::sound
