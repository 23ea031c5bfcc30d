/*
 * Implements the stereo effects, which work in place on interleaved left/right frames. makeEffect
 * builds one effect per bit. Each set method accepts a parameter set only when it is valid and
 * otherwise keeps the old one. Echo and Compressor keep one DelayLine per channel, sized for their
 * longest delay. State such as the compressor envelope, the filter history and the delay contents
 * carries over from one process call to the next.
 */
#include "sound/Effects.h"

#include <algorithm>
#include <cmath>

#include "sound/Decibels.h"

namespace tessaly::sound {

namespace {

constexpr float kMaxEchoDelay = 2000;
constexpr float kMaxPredelay = 4;

// The standard distortion settings.
constexpr float kDistortionGainDb = -18;
constexpr float kDistortionEdge = 15;
constexpr float kPostCenter = 2400, kPostBandwidth = 2400;
constexpr float kPreLowPass = 8000;

float smoothing(float ms) { return 1.0f - std::exp(-1.0f / std::max(1.0f, framesOfMs(ms))); }

}  // namespace

std::unique_ptr<Effect> makeEffect(EffectBit kind) {
  switch (kind) {
    case kChorus:
    case kFlanger: return std::make_unique<ModulatedDelay>(kind);
    case kEcho: return std::make_unique<Echo>();
    case kGargle: return std::make_unique<Gargle>();
    case kReverb: return std::make_unique<Reverb>();
    case kCompressor: return std::make_unique<Compressor>();
    case kEqualizer: return std::make_unique<Equalizer>();
    case kDistortion: return std::make_unique<Distortion>();
    case kI3dl2Reverb: return std::make_unique<I3dl2Reverb>();
  }
  // Reached only for a value outside the enum, such as a combined bit mask.
  return nullptr;
}

// Each line holds one millisecond more than the longest allowed delay, so a 2000 ms echo still
// reads inside the buffer.
Echo::Echo() : Effect(kEcho), lines_{DelayLine(kMaxEchoDelay + 1), DelayLine(kMaxEchoDelay + 1)} {}

bool Echo::set(const EchoParams& p) {
  if (!valid(p)) return false;
  p_ = p;
  return true;
}

void Echo::process(float* stereo, std::size_t frames) {
  const float wet = p_.wetDry / 100.0f;
  const float feedback = p_.feedback / 100.0f;
  // Delays are converted on every call, so a set made between buffers takes effect at the next
  // process call.
  const float delays[2] = {framesOfMs(p_.leftDelay), framesOfMs(p_.rightDelay)};
  for (std::size_t i = 0; i < frames; ++i) {
    float* x = stereo + 2 * i;
    // Both lines are read before either is written, so with pan delay each side feeds on the other
    // side's earlier output, not on the sample just written.
    const float d[2] = {lines_[0].read(delays[0]), lines_[1].read(delays[1])};
    // With pan delay every repeat feeds the other side, so the echo moves between channels.
    const int other = p_.panDelay ? 1 : 0;
    for (int c = 0; c < 2; ++c) {
      // c ^ other picks the same channel without pan delay and the opposite channel with it.
      lines_[c].write(x[c] + feedback * d[c ^ other]);
      x[c] = (1.0f - wet) * x[c] + wet * d[c];
    }
  }
}

Compressor::Compressor()
    : Effect(kCompressor), lines_{DelayLine(kMaxPredelay + 1), DelayLine(kMaxPredelay + 1)} {}

bool Compressor::set(const CompressorParams& p) {
  if (!valid(p)) return false;
  p_ = p;
  return true;
}

void Compressor::process(float* stereo, std::size_t frames) {
  const float attack = smoothing(p_.attack);
  const float release = smoothing(p_.release);
  const float delay = framesOfMs(p_.predelay);
  // slope is the fraction of the overshoot that is removed; ratio 4 gives 0.75, so 12 dB over the
  // threshold becomes 3 dB over.
  const float slope = 1.0f - 1.0f / p_.ratio;
  // The gain follows the envelope in short runs: a logarithm and a power per sample would make
  // this the dearest effect of all.
  constexpr std::size_t kRun = 16;
  float gain = 1;
  for (std::size_t i = 0; i < frames; ++i) {
    float* x = stereo + 2 * i;
    // The level is read from the input as it arrives, the signal comes `predelay` later: the
    // gain is already down when a sudden peak reaches the output.
    const float level = std::max(std::fabs(x[0]), std::fabs(x[1]));
    // The envelope uses the attack coefficient while the level rises and the release coefficient
    // while it falls.
    envelope_ += (level > envelope_ ? attack : release) * (level - envelope_);
    if (i % kRun == 0) {
      // The floor of 1e-6, which is -120 dB, keeps log10 away from zero on silence.
      const float levelDb = 20.0f * std::log10(std::max(envelope_, 1e-6f));
      const float over = std::max(0.0f, levelDb - p_.threshold);
      gain = std::pow(10.0f, (p_.gain - over * slope) / 20.0f);
    }
    for (int c = 0; c < 2; ++c) {
      lines_[c].write(x[c]);
      // Below one frame of predelay the line is bypassed, because read clamps to at least one
      // frame and would still add a frame of delay.
      x[c] = (delay < 1.0f ? x[c] : lines_[c].read(delay)) * gain;
    }
  }
}

// The constructor pushes the default parameters into the filters, which would otherwise keep the
// pass-through Biquad coefficients.
Equalizer::Equalizer() : Effect(kEqualizer) { set(p_); }

bool Equalizer::set(const EqualizerParams& p) {
  if (!valid(p)) return false;
  p_ = p;
  // Bandwidth in semitones becomes octaves for the filter, with 12 semitones making one octave.
  for (Biquad& f : filters_) f.setPeaking(p_.center, p_.bandwidth / 12.0f, p_.gain);
  return true;
}

void Equalizer::process(float* stereo, std::size_t frames) {
  for (std::size_t i = 0; i < frames; ++i)
    for (int c = 0; c < 2; ++c) stereo[2 * i + c] = filters_[c].run(stereo[2 * i + c]);
}

Distortion::Distortion() : Effect(kDistortion) {
  // q is centre over bandwidth, here 2400 / 2400 = 1.
  for (Biquad& f : post_) f.setBandPass(kPostCenter, kPostCenter / kPostBandwidth);
}

void Distortion::process(float* stereo, std::size_t frames) {
  // This is a one-pole low-pass coefficient for the 8000 Hz corner.
  const float pre = 1.0f - std::exp(-kTwoPi * kPreLowPass / kSampleRate);
  // The drive is 1 + 15 × 0.2 = 4 before tanh.
  const float drive = 1.0f + kDistortionEdge * 0.2f;
  // -18 dB is passed in hundredths as -1800, which gives a gain of about 0.126.
  const float gain = gainOfLevel(kDistortionGainDb * 100);
  for (std::size_t i = 0; i < frames; ++i)
    for (int c = 0; c < 2; ++c) {
      float& x = stereo[2 * i + c];
      lowPass_[c] += pre * (x - lowPass_[c]);
      x = gain * post_[c].run(std::tanh(drive * lowPass_[c]));
    }
}

}  // namespace tessaly::sound
