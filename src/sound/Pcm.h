#pragma once
#include <cstddef>
#include <vector>

namespace tessaly::sound {

// Everything the mixer plays runs at this rate, in stereo.
inline constexpr int kSampleRate = 48000;

// A decoded sound: interleaved left/right floats at kSampleRate.
struct Pcm {
  std::vector<float> samples;
  bool followsTempo = false;  // rendered music: the background tempo speeds it up
  std::size_t frames() const { return samples.size() / 2; }
};

}  // namespace tessaly::sound
