#pragma once
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "sound/Pcm.h"

namespace tessaly::sound {

inline constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

inline float framesOfMs(float ms) { return ms * (kSampleRate / 1000.0f); }

// A circular buffer read at fractional delays (linear interpolation).
class DelayLine {
 public:
  explicit DelayLine(float maxMs) : buffer_(static_cast<std::size_t>(framesOfMs(maxMs)) + 4, 0.0f) {}
  void write(float x) {
    buffer_[head_] = x;
    head_ = head_ + 1 == buffer_.size() ? 0 : head_ + 1;
  }
  // The value written `frames` writes ago (1 is the latest), clamped to what the line holds.
  float read(float frames) const {
    const float limit = static_cast<float>(buffer_.size() - 2);
    frames = frames < 1.0f ? 1.0f : (frames > limit ? limit : frames);
    const std::size_t whole = static_cast<std::size_t>(frames);
    const float part = frames - static_cast<float>(whole);
    return tap(whole) * (1.0f - part) + tap(whole + 1) * part;
  }

 private:
  float tap(std::size_t back) const {
    // back < size, so one wrap is enough; a division per tap would cost more than the rest.
    return buffer_[head_ >= back ? head_ - back : head_ + buffer_.size() - back];
  }
  std::vector<float> buffer_;
  std::size_t head_ = 0;
};

// A second-order filter in direct form I.
struct Biquad {
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  float run(float x) {
    const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
  // Boosts or cuts a band around `center` by `gainDb`; the band is `octaves` wide.
  void setPeaking(float center, float octaves, float gainDb) {
    const float a = std::pow(10.0f, gainDb / 40.0f);
    const float w0 = kTwoPi * center / kSampleRate;
    const float alpha = std::sin(w0) * std::sinh(std::log(2.0f) / 2.0f * octaves * w0 / std::sin(w0));
    setNormalised(1 + alpha * a, -2 * std::cos(w0), 1 - alpha * a, 1 + alpha / a, -2 * std::cos(w0), 1 - alpha / a);
  }
  // Passes a band around `center` at full level; `q` is centre over bandwidth.
  void setBandPass(float center, float q) {
    const float w0 = kTwoPi * center / kSampleRate;
    const float alpha = std::sin(w0) / (2 * q);
    setNormalised(alpha, 0, -alpha, 1 + alpha, -2 * std::cos(w0), 1 - alpha);
  }

 private:
  void setNormalised(float nb0, float nb1, float nb2, float na0, float na1, float na2) {
    b0 = nb0 / na0, b1 = nb1 / na0, b2 = nb2 / na0, a1 = na1 / na0, a2 = na2 / na0;
  }
};

// A low-frequency oscillator in -1..1; `phase` is in turns.
inline float oscillator(int wave, float phase) {
  phase -= std::floor(phase);
  return wave == 0 ? 1.0f - 4.0f * std::fabs(phase - 0.5f) : std::sin(kTwoPi * phase);
}

}  // namespace tessaly::sound
