#pragma once
// Small sound files made by the tests themselves.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "base/Bytes.h"

namespace tessaly::sound::test {

inline void put(base::Bytes& b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void putText(base::Bytes& b, const char* text) {
  for (const char* c = text; *c; ++c) b.push_back(static_cast<std::uint8_t>(*c));
}

// A 16-bit mono WAV of a sine; `hz` 0 gives a constant level.
inline base::Bytes wavTone(double seconds, double hz = 1000, double amplitude = 0.5, int rate = 48000) {
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  base::Bytes b;
  putText(b, "RIFF");
  put(b, 36 + 2 * frames, 4);
  putText(b, "WAVEfmt ");
  put(b, 16, 4), put(b, 1, 2), put(b, 1, 2), put(b, rate, 4), put(b, rate * 2, 4), put(b, 2, 2), put(b, 16, 2);
  putText(b, "data");
  put(b, 2 * frames, 4);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double v = hz == 0 ? amplitude : amplitude * std::sin(2 * std::numbers::pi * hz * i / rate);
    put(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))), 2);
  }
  return b;
}

// A MIDI file with one piano note of about half a second.
inline base::Bytes midiNote() {
  base::Bytes b;
  putText(b, "MThd");
  for (std::uint8_t v : {0, 0, 0, 6, 0, 0, 0, 1, 0, 96}) b.push_back(v);
  const std::vector<std::uint8_t> track = {0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
  putText(b, "MTrk");
  for (int shift : {24, 16, 8, 0}) b.push_back(static_cast<std::uint8_t>(track.size() >> shift));
  b.insert(b.end(), track.begin(), track.end());
  return b;
}

}  // namespace tessaly::sound::test
