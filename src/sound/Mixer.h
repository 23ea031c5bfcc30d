#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "sound/Effects.h"
#include "sound/MidiStream.h"
#include "sound/Pcm.h"
#include "sound/Spatial.h"

namespace tessaly::sound {

using PathId = std::int32_t;
inline constexpr PathId kNoPath = -1;

// Our mixer. A path is what a sample plays through: its voices, level (with fades), pan or 3D
// placement and effect chain. The game thread changes paths while the audio thread mixes; the
// game thread holds the lock only to change a few fields, the audio thread for one mix.
class Mixer {
 public:
  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  PathId addPath(bool spatial);
  void removePath(PathId path);

  // Starts one more voice on the path. A primary voice replaces every primary voice playing,
  // other voices sound together with whatever plays.
  void play(PathId path, const SoundData& sound, bool loop, bool primary);
  void stop(PathId path);
  void stopAll();
  bool playing(PathId path) const;

  // The level is reached over `durationMs` (at once for 0 or less).
  void setLevel(PathId path, std::int32_t hundredths, std::int32_t durationMs);
  void setPan(PathId path, std::int32_t pan);  // spatial paths have no pan
  // Replaces the effect chain; refused (false) while the path plays, as a playing buffer refuses.
  bool setEffects(PathId path, std::int32_t bits);
  // Calls `edit` with the first effect of that kind in the path's chain, when there is one.
  void editEffect(PathId path, EffectBit kind, const std::function<void(Effect&)>& edit);
  void editSpatial(PathId path, const std::function<void(Spatial&)>& edit);  // spatial paths only

  void setMasterLevel(std::int32_t hundredths);
  void setTempo(double factor);  // of MIDI songs

  // The next `frames` frames of the mix, interleaved stereo.
  void mix(float* out, std::size_t frames);

 private:
  struct Voice {
    std::shared_ptr<const Pcm> pcm;
    std::unique_ptr<MidiStream> midi;  // instead of pcm
    double position = 0;
    bool loop = false;
    bool primary = false;
  };
  struct Path {
    bool spatial = false;
    std::vector<Voice> voices;
    float level = 0, target = 0, stepPerFrame = 0;  // hundredths of a decibel
    std::int32_t pan = 0;
    std::vector<std::unique_ptr<Effect>> chain;
    std::int64_t tailFrames = 0;  // how long the chain still rings after the last voice
    Spatial spatialSettings;
  };

  Path* find(PathId path);
  const Path* find(PathId path) const;
  void mixChunk(float* out, std::size_t frames);
  void mixPath(Path& p, float* out, std::size_t frames);
  void mixVoices(Path& p, float rate, std::size_t frames);
  bool mixSamples(Voice& v, float rate, std::size_t frames);  // false when the voice ended
  void retire(Voice&& voice);
  std::vector<Voice> takeRetired();

  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Path>> paths_;  // null: a free id
  std::int32_t master_ = 1000;
  float tempo_ = 1;
  std::vector<float> scratch_;
  // Voices that ended in the mix: freed later on the game thread, not the audio thread.
  std::vector<Voice> retired_;
};

}  // namespace tessaly::sound
