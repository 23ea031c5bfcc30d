#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sound/Decoder.h"
#include "sound/MediaPlayer.h"
#include "sound/Mixer.h"

namespace tessaly::sound {

inline constexpr std::int32_t kBackgroundKind = 1;
inline constexpr std::int32_t k3dKind = 2;
inline constexpr std::int32_t kMediaKind = 3;

struct RSoundSample {
  bool inUse = false;
  std::int32_t kind = 0;
  SoundData sound;                   // kinds 0..2
  PathId path = kNoPath;             // kinds 0..2
  std::string file;                  // kind 3: what the media player opens
};

using ShowMessage = std::function<void(std::string_view)>;

// The loaded samples; a released index is reused by the next new sample.
class SampleTable {
 public:
  SampleTable(Mixer& mixer, MediaPlayer& media, ShowMessage show);
  ~SampleTable();
  SampleTable(const SampleTable&) = delete;
  SampleTable& operator=(const SampleTable&) = delete;

  // Without the performance (no sound output) every sample is played by the media player.
  void setPerformance(bool available) { performance_ = available; }

  std::int32_t New(std::int32_t kind);
  // -1 without the performance or when the bytes do not decode.
  std::int32_t FromMemory(std::span<const std::uint8_t> data, std::int32_t kind);
  void Release(std::int32_t index);
  void ReleaseAll();

  void Play(std::int32_t index, bool loop);
  void Stop(std::int32_t index);
  void StopAll();
  bool IsPlaying(std::int32_t index) const;
  void Volume(std::int32_t index, double volume, std::int32_t durationMs);
  void Pan(std::int32_t index, double pan);
  void Effects(std::int32_t index, std::int32_t bits);
  // The first effect of that kind on the sample's path; nothing for kind 3.
  void EditEffect(std::int32_t index, EffectBit kind, const std::function<void(Effect&)>& edit);
  // Kind 2 samples only.
  void Edit3d(std::int32_t index, const std::function<void(Spatial&)>& edit);

  RSoundSample* at(std::int32_t index);
  const RSoundSample* at(std::int32_t index) const;

 private:
  PathId pathOf(std::int32_t index) const;  // kNoPath for kind 3 and free entries

  Mixer& mixer_;
  MediaPlayer& media_;
  ShowMessage show_;
  bool performance_ = false;
  std::vector<RSoundSample> samples_;
};

}  // namespace tessaly::sound
