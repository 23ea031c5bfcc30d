/*
 * Scrambles a payload into a self-contained section and restores it. The writer shuffles a
 * 256-byte permutation table from a seeded xorshift stream. It then encodes the bytes in two
 * passes: a chain of swaps, then a table substitution keyed by position and the previous encoded
 * byte. The table is stored between runs of random filler words. The reader needs no seed: it
 * skips the filler, checks that the table is a permutation, builds its inverse and runs both
 * passes backwards.
 */
#include "format/ResourceScramble.h"

#include <array>
#include <utility>

#include "base/StreamError.h"

namespace tessaly::format {

namespace {

using Table = std::array<std::uint8_t, 256>;

// A small xorshift generator: the section only needs to look scrambled, not be secret.
struct Xorshift {
  std::uint32_t state;
  std::uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
};

// Picks the swap target of position i: table[i mod 256] places back, or 0 when that would fall
// before the start. For example, i = 300 with table[44] = 10 gives 290.
std::size_t swapPartner(std::size_t i, const Table& table) {
  const std::size_t back = table[i & 255];
  return back > i ? 0 : i - back;
}

}  // namespace

void writeScrambledSection(base::CStream& out, base::ByteView payload, std::uint32_t seed) {
  // Xorshift keeps a zero state at zero forever, so the low bit is forced on.
  Xorshift rng{seed | 1};
  Table table;
  for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(i);
  for (int i = 255; i > 0; --i) std::swap(table[i], table[rng.next() % (i + 1)]);
  const auto filler1 = static_cast<std::int32_t>(rng.next() % 16);
  const auto filler2 = static_cast<std::int32_t>(rng.next() % 16);

  base::Bytes b(payload.begin(), payload.end());
  // Exact inverse of the reader: its second pass undone first, in the opposite direction.
  for (std::size_t i = 0; i < b.size(); ++i) std::swap(b[i], b[swapPartner(i, table)]);
  // Starts at 1 and mixes in b[i - 1] after it is already encoded, so the reader must undo from
  // the end down; b[0] stays as the swaps left it.
  for (std::size_t i = 1; i < b.size(); ++i)
    b[i] = table[static_cast<std::uint8_t>(b[i] + i + b[i - 1])];

  out.WriteInteger(filler1);
  out.WriteInteger(filler2);
  for (std::int32_t i = 0; i < filler1; ++i) out.WriteInteger(static_cast<std::int32_t>(rng.next()));
  out.WriteBytes(table);
  for (std::int32_t i = 0; i < filler2; ++i) out.WriteInteger(static_cast<std::int32_t>(rng.next()));
  out.WriteBlock(b);
}

base::CStream readScrambledSection(base::CStream& in) {
  const std::int32_t filler1 = in.ReadInteger();
  const std::int32_t filler2 = in.ReadInteger();
  auto skipWords = [&in](std::int32_t count) {
    if (count < 0 || static_cast<std::size_t>(count) > in.remaining() / 4)
      throw base::StreamError("impossible filler count", in.position());
    in.seek(in.position() + 4 * static_cast<std::size_t>(count));
  };
  skipWords(filler1);
  Table table;
  const base::Bytes stored = in.ReadBytes(256);
  std::copy(stored.begin(), stored.end(), table.begin());
  Table inverse{};
  std::array<bool, 256> seen{};
  for (int i = 0; i < 256; ++i) {
    if (seen[table[i]]) throw base::StreamError("resource table is not a permutation", in.position());
    seen[table[i]] = true;
    inverse[table[i]] = static_cast<std::uint8_t>(i);
  }
  skipWords(filler2);
  base::Bytes b = in.ReadBlock().takeBytes();
  for (std::size_t i = b.size(); i-- > 1;)
    b[i] = static_cast<std::uint8_t>(inverse[b[i]] - i - b[i - 1]);
  for (std::size_t i = b.size(); i-- > 0;) std::swap(b[i], b[swapPartner(i, table)]);
  return base::CStream(std::move(b));
}

}  // namespace tessaly::format
