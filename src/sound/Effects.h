#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "sound/DspBlocks.h"
#include "sound/EffectParams.h"

namespace tessaly::sound {

// One effect of a chain, working in place on interleaved stereo.
class Effect {
 public:
  explicit Effect(EffectBit kind) : kind_(kind) {}
  virtual ~Effect() = default;
  EffectBit kind() const { return kind_; }
  virtual void process(float* stereo, std::size_t frames) = 0;

 private:
  EffectBit kind_;
};

std::unique_ptr<Effect> makeEffect(EffectBit kind);

// Chorus and flanger: a delay swept by an oscillator, mixed with the input.
class ModulatedDelay final : public Effect {
 public:
  explicit ModulatedDelay(EffectBit kind);
  bool set(const ModulationParams& p);
  void process(float* stereo, std::size_t frames) override;

 private:
  ModulationParams p_;
  std::array<DelayLine, 2> lines_;
  float phase_ = 0;  // in turns
};

class Gargle final : public Effect {
 public:
  Gargle() : Effect(kGargle) {}
  bool set(const GargleParams& p);
  void process(float* stereo, std::size_t frames) override;

 private:
  GargleParams p_;
  float phase_ = 0;
};

class Echo final : public Effect {
 public:
  Echo();
  bool set(const EchoParams& p);
  void process(float* stereo, std::size_t frames) override;

 private:
  EchoParams p_;
  std::array<DelayLine, 2> lines_;
};

// The comb and all-pass network behind both reverbs.
class ReverbCore {
 public:
  ReverbCore();
  void setDecay(float timeMs, float hfRatio);
  // Adds the reverberation of `in` to `out`, scaled by `wet`.
  void run(const float* in, float* out, std::size_t frames, float inputGain, float wet);

 private:
  struct Comb {
    std::vector<float> buffer;
    std::size_t head = 0;
    float feedback = 0, damping = 0, low = 0;
  };
  struct AllPass {
    std::vector<float> buffer;
    std::size_t head = 0;
  };
  std::array<std::array<Comb, 4>, 2> combs_;
  std::array<std::array<AllPass, 2>, 2> allPasses_;
};

class Reverb final : public Effect {
 public:
  Reverb();
  bool set(const ReverbParams& p);
  void process(float* stereo, std::size_t frames) override;

 private:
  ReverbParams p_;
  ReverbCore core_;
  std::vector<float> dry_;
};

// A room reverb with the standard room's settings; games cannot change them.
class I3dl2Reverb final : public Effect {
 public:
  I3dl2Reverb();
  void process(float* stereo, std::size_t frames) override;

 private:
  ReverbCore core_;
  std::vector<float> dry_;
};

class Compressor final : public Effect {
 public:
  Compressor();
  bool set(const CompressorParams& p);
  void process(float* stereo, std::size_t frames) override;

 private:
  CompressorParams p_;
  std::array<DelayLine, 2> lines_;
  float envelope_ = 0;
};

class Equalizer final : public Effect {
 public:
  Equalizer();
  bool set(const EqualizerParams& p);
  void process(float* stereo, std::size_t frames) override;

 private:
  EqualizerParams p_;
  std::array<Biquad, 2> filters_;
};

// Drive into a soft clipper, a band-pass after it; the standard settings, not adjustable.
class Distortion final : public Effect {
 public:
  Distortion();
  void process(float* stereo, std::size_t frames) override;

 private:
  std::array<float, 2> lowPass_{};
  std::array<Biquad, 2> post_;
};

}  // namespace tessaly::sound
