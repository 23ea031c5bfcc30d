#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "base/Bytes.h"

namespace tessaly::sound {

// Everything the mixer plays runs at this rate, in stereo.
inline constexpr int kSampleRate = 48000;

// A decoded sound: interleaved left/right floats at kSampleRate.
struct Pcm {
  std::vector<float> samples;
  std::size_t frames() const { return samples.size() / 2; }
};

// What a sample plays: decoded samples, or a MIDI song synthesised while it plays.
struct SoundData {
  SoundData() = default;
  SoundData(std::shared_ptr<const Pcm> decoded) : pcm(std::move(decoded)) {}
  std::shared_ptr<const Pcm> pcm;
  std::shared_ptr<const base::Bytes> midi;
  explicit operator bool() const { return pcm || midi; }
};

}  // namespace tessaly::sound
