#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "sound/Pcm.h"

namespace tessaly::sound {

bool looksLikeMidi(std::span<const std::uint8_t> bytes);

// Renders MIDI files through the synthesiser with the best General MIDI SoundFont installed.
// The synthesiser starts at the first MIDI file.
class MidiRenderer {
 public:
  MidiRenderer();
  ~MidiRenderer();
  MidiRenderer(const MidiRenderer&) = delete;
  MidiRenderer& operator=(const MidiRenderer&) = delete;

  // Empty when no SoundFont is installed or the synthesiser refuses the file.
  std::optional<Pcm> render(std::span<const std::uint8_t> bytes);

 private:
  bool start();
  struct Synth;
  std::unique_ptr<Synth> synth_;
  bool failed_ = false;
};

}  // namespace tessaly::sound
