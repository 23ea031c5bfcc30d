#pragma once
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "sound/MidiRenderer.h"
#include "sound/Pcm.h"

namespace tessaly::sound {

// Turns a stored sound file into what the mixer plays: wave and the other formats the sound-file
// library reads, and MIDI through the synthesiser. Null when the bytes do not decode.
class Decoder {
 public:
  std::shared_ptr<const Pcm> decode(std::span<const std::uint8_t> bytes);
  std::shared_ptr<const Pcm> decodeFile(const std::filesystem::path& file);

 private:
  MidiRenderer midi_;
};

}  // namespace tessaly::sound
