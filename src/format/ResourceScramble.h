#pragma once
#include <cstdint>

#include "base/CStream.h"

namespace tessaly::format {

// The scrambled resource section: two filler counts, filler words around a 256-byte permutation
// table, then the payload length and the encoded payload. `seed` only chooses the table and the
// filler; any seed reads back the same.
void writeScrambledSection(base::CStream& out, base::ByteView payload, std::uint32_t seed);
// Reads a section at the stream's position and returns its decoded payload.
base::CStream readScrambledSection(base::CStream& in);

}  // namespace tessaly::format
