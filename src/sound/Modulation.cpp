/*
 * Two time-varying effects that run in place on interleaved stereo: a delay whose length a
 * low-frequency oscillator sweeps, used for chorus and flanger, and an amplitude modulator. Each
 * keeps its oscillator phase in [0, 1) across calls, so consecutive blocks join without a jump.
 * set replaces the parameters only when they validate.
 */
#include <algorithm>
#include <cmath>

#include "sound/Effects.h"

namespace tessaly::sound {

ModulatedDelay::ModulatedDelay(EffectBit kind)
    : Effect(kind),
      p_(kind == kChorus ? kChorusDefaults : kFlangerDefaults),
      lines_{DelayLine(2 * kChorusMaxDelay), DelayLine(2 * kChorusMaxDelay)} {}

bool ModulatedDelay::set(const ModulationParams& p) {
  // Parameters out of range for this kind leave the current ones in place.
  if (!valid(p, kind() == kChorus ? kChorusMaxDelay : kFlangerMaxDelay)) return false;
  p_ = p;
  return true;
}

void ModulatedDelay::process(float* stereo, std::size_t frames) {
  const float wet = p_.wetDry / 100.0f;
  const float feedback = p_.feedback / 100.0f;
  const float depth = p_.depth / 100.0f;
  const float base = framesOfMs(p_.delay);
  const float step = p_.frequency / kSampleRate;
  // The right channel's phase offset: setting 2 gives 0, 4 gives half a turn, and 0 gives minus
  // half a turn.
  const float offsets[2] = {0.0f, static_cast<float>(p_.phase - 2) / 4.0f};  // quarter turns
  // The oscillator is exact at the ends of short runs and straight between: it moves at most
  // 10 Hz, and a sine per sample would cost more than everything else here.
  constexpr std::size_t kRun = 32;
  for (std::size_t start = 0; start < frames; start += kRun) {
    const std::size_t n = std::min(kRun, frames - start);
    for (int c = 0; c < 2; ++c) {
      const float from = oscillator(p_.wave, phase_ + offsets[c]);
      const float to = oscillator(p_.wave, phase_ + step * static_cast<float>(n) + offsets[c]);
      for (std::size_t i = 0; i < n; ++i) {
        float& x = stereo[2 * (start + i) + c];
        const float swing = from + (to - from) * static_cast<float>(i) / static_cast<float>(n);
        // The delay swings around base. For example, base 480 frames with depth 50 and swing 1
        // reads 720 frames back.
        const float delayed = lines_[c].read(base * (1.0f + depth * swing));
        // Feedback writes part of the delayed signal back into the line along with the input.
        lines_[c].write(x + feedback * delayed);
        x = (1.0f - wet) * x + wet * delayed;
      }
    }
    phase_ += step * static_cast<float>(n);
    // Both channels share the phase, which is kept in [0, 1).
    phase_ -= std::floor(phase_);
  }
}

bool Gargle::set(const GargleParams& p) {
  if (!valid(p)) return false;
  p_ = p;
  return true;
}

void Gargle::process(float* stereo, std::size_t frames) {
  // For example, a rate of 20 gives 1/2400 of a cycle per frame, so one cycle takes 2400 frames.
  const float step = static_cast<float>(p_.rate) / kSampleRate;
  for (std::size_t i = 0; i < frames; ++i) {
    // Wave 0 scales by 0.5 plus half of oscillator wave 0. Any other wave gives full level for the
    // first half of each cycle and silence for the second.
    const float m = p_.wave == 0 ? 0.5f + 0.5f * oscillator(0, phase_) : (phase_ < 0.5f ? 1.0f : 0.0f);
    stereo[2 * i] *= m;
    stereo[2 * i + 1] *= m;
    phase_ += step;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
  }
}

}  // namespace tessaly::sound
