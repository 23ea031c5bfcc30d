#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "base/Bytes.h"

namespace tessaly::sound {

// The file starts as a standard MIDI file (or one wrapped in RIFF) with at least one track.
bool looksLikeMidi(std::span<const std::uint8_t> bytes);

// One MIDI song synthesised as it plays, by its own synthesiser with the best General MIDI
// SoundFont installed. Opened on the game thread, rendered on the mixer's.
class MidiStream {
 public:
  // Null when no SoundFont is installed or the synthesiser refuses the song.
  static std::unique_ptr<MidiStream> open(std::shared_ptr<const base::Bytes> song, bool loop);
  ~MidiStream();
  MidiStream(const MidiStream&) = delete;
  MidiStream& operator=(const MidiStream&) = delete;

  // Adds the next `frames` frames to `stereo`; false once the song has ended and rung out.
  bool render(float* stereo, std::size_t frames, float tempo);

 private:
  MidiStream() = default;
  struct Synth;
  std::unique_ptr<Synth> synth_;
  std::shared_ptr<const base::Bytes> song_;  // the player reads it while it plays
  float tempo_ = 1;
  std::size_t quietFrames_ = 0, ringOut_ = 0;
};

}  // namespace tessaly::sound
