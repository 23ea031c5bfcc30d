/*
 * A reverberator built, for each channel, from four parallel feedback comb filters with a one-pole
 * low-pass in each loop, followed by two all-pass filters in series. Reverb exposes level and
 * decay settings that are checked before use. I3dl2Reverb runs the same core at one fixed room.
 * Both add the wet signal on top of the dry signal already in the buffer.
 */
#include <cmath>

#include "sound/Decibels.h"
#include "sound/Effects.h"

namespace tessaly::sound {

namespace {

// Mutually prime lengths at 48 kHz; the right channel's are spread a little for width.
constexpr std::size_t kCombLengths[] = {1215, 1293, 1390, 1476};
constexpr std::size_t kAllPassLengths[] = {605, 480};
constexpr std::size_t kStereoSpread = 25;
constexpr float kAllPassGain = 0.5f;
constexpr float kCombInput = 0.08f;

// The standard room's level and decay.
constexpr float kRoomLevel = -1000 + 200;  // room plus late reverberation, hundredths of a dB
constexpr float kRoomDecayMs = 1490;
constexpr float kRoomHfRatio = 0.83f;

}  // namespace

ReverbCore::ReverbCore() {
  for (int c = 0; c < 2; ++c) {
    // The right channel's lines are kStereoSpread frames longer than the left's.
    for (std::size_t i = 0; i < 4; ++i) combs_[c][i].buffer.assign(kCombLengths[i] + c * kStereoSpread, 0.0f);
    for (std::size_t i = 0; i < 2; ++i) allPasses_[c][i].buffer.assign(kAllPassLengths[i] + c * kStereoSpread, 0.0f);
  }
  setDecay(1000, 0.5f);
}

void ReverbCore::setDecay(float timeMs, float hfRatio) {
  for (auto& channel : combs_)
    for (Comb& comb : channel) {
      // A loop of this length loses 60 dB over the decay time.
      const float loops = timeMs / 1000.0f * kSampleRate / static_cast<float>(comb.buffer.size());
      // After loops passes, a sample is down by a factor of 10^-3, which is 60 dB. For example,
      // 1000 ms on the 1215-frame comb gives about 39.5 loops and a feedback of about 0.84.
      comb.feedback = std::pow(10.0f, -3.0f / loops);
      // hfRatio 1 gives no damping, and 0.5 gives 0.35, so highs die away faster than lows.
      comb.damping = (1.0f - hfRatio) * 0.7f;
    }
}

void ReverbCore::run(const float* in, float* out, std::size_t frames, float inputGain, float wet) {
  for (std::size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < 2; ++c) {
      // kCombInput lowers the input before it enters the four combs that are summed.
      const float x = in[2 * i + c] * inputGain * kCombInput;
      float sum = 0;
      for (Comb& comb : combs_[c]) {
        float& cell = comb.buffer[comb.head];
        const float y = cell;
        // One-pole low-pass on the signal that loops back: more damping keeps more of the old
        // value.
        comb.low = y * (1.0f - comb.damping) + comb.low * comb.damping;
        cell = x + comb.low * comb.feedback;
        if (++comb.head == comb.buffer.size()) comb.head = 0;
        sum += y;
      }
      for (AllPass& ap : allPasses_[c]) {
        float& cell = ap.buffer[ap.head];
        // The all-pass output is the delayed value minus the input, and the cell stores the input
        // plus half the delayed value.
        const float y = cell - sum;
        cell = sum + cell * kAllPassGain;
        if (++ap.head == ap.buffer.size()) ap.head = 0;
        sum = y;
      }
      // Added to out, so whatever out already held stays as the dry part.
      out[2 * i + c] += sum * wet;
    }
  }
}

Reverb::Reverb() : Effect(kReverb) { core_.setDecay(p_.time, p_.hfRatio); }

bool Reverb::set(const ReverbParams& p) {
  if (!valid(p)) return false;
  p_ = p;
  core_.setDecay(p_.time, p_.hfRatio);
  return true;
}

void Reverb::process(float* stereo, std::size_t frames) {
  dry_.assign(stereo, stereo + 2 * frames);
  // The parameters are in decibels; multiplying by 100 gives the hundredths that gainOfLevel
  // takes.
  core_.run(dry_.data(), stereo, frames, gainOfLevel(p_.inGain * 100), gainOfLevel(p_.mix * 100));
}

I3dl2Reverb::I3dl2Reverb() : Effect(kI3dl2Reverb) { core_.setDecay(kRoomDecayMs, kRoomHfRatio); }

void I3dl2Reverb::process(float* stereo, std::size_t frames) {
  dry_.assign(stereo, stereo + 2 * frames);
  // Fixed input gain of 1 and wet level of -800 hundredths, 8 dB down.
  core_.run(dry_.data(), stereo, frames, 1.0f, gainOfLevel(kRoomLevel));
}

}  // namespace tessaly::sound
