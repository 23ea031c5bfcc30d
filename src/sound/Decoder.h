#pragma once
#include <cstdint>
#include <filesystem>
#include <span>

#include "sound/Pcm.h"

namespace tessaly::sound {

// A stored sound file as the mixer plays it: wave and the other formats the sound-file library
// reads are decoded now, MIDI is kept for the synthesiser. Empty when the bytes do not decode,
// or are MIDI and the synthesiser cannot play it.
SoundData decodeSound(std::span<const std::uint8_t> bytes);
SoundData decodeSoundFile(const std::filesystem::path& file);

}  // namespace tessaly::sound
