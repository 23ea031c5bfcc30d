#pragma once
#include <cmath>
#include <cstddef>
#include <memory>
#include <numbers>
#include <vector>

#include "sound/Pcm.h"

namespace tessaly::sound::test {

// A sine of `hz` at `amplitude`, the same in both channels.
inline std::shared_ptr<const Pcm> tone(std::size_t frames, double hz = 1000, float amplitude = 0.5f) {
  auto pcm = std::make_shared<Pcm>();
  for (std::size_t i = 0; i < frames; ++i) {
    const auto v = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kSampleRate));
    pcm->samples.push_back(v);
    pcm->samples.push_back(v);
  }
  return pcm;
}

// Root mean square of one channel (0 left, 1 right) over frames [from, to).
inline double rms(const std::vector<float>& stereo, int channel, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += double(stereo[2 * i + channel]) * stereo[2 * i + channel];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

inline double decibels(double ratio) { return 20 * std::log10(ratio); }

}  // namespace tessaly::sound::test
