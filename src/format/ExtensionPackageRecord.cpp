/*
 * Streams an extension package: its versioned name and folder, the file records with their
 * function and constant declarations, then one block holding every stored file's contents. That
 * block starts with a four-byte seed. The seed yields a byte permutation that is applied to the
 * block from its sixth byte on. Reading applies the inverse permutation, then splits the block
 * into one compressed sub-block for each file whose kind is not 3. Function declarations are
 * normalised only while reading.
 */
#include "format/ExtensionPackageRecord.h"

#include <array>
#include <numeric>
#include <utility>

#include "base/StreamError.h"
#include "format/RecordIo.h"

namespace tessaly::format {

namespace {

using Table = std::array<std::uint8_t, 256>;

// The builder and the runner share these through this file; changing any of them makes every
// written game unreadable.
constexpr int kSwaps = 20000;
constexpr std::uint32_t kMultiplier = 0x2C9277B5;
constexpr std::uint32_t kIncrement = 0x7F4A7C15;
// The byte right after the seed is stored as it is; scrambling starts one byte later.
constexpr std::size_t kFirstScrambledByte = 5;

// Starts from the identity and swaps neighbouring entries at positions drawn from the seed.
Table permutation(std::int32_t seed) {
  Table t;
  std::iota(t.begin(), t.end(), std::uint8_t{0});
  std::uint32_t state = static_cast<std::uint32_t>(seed);
  // Each step advances a 32-bit linear congruential state, wrapping by unsigned overflow, and
  // swaps the entry at a drawn position with its right neighbour.
  for (int i = 0; i < kSwaps; ++i) {
    state = state * kMultiplier + kIncrement;
    // Modulo 255 keeps at in 0 to 254, so at + 1 stays inside the 256-entry table.
    const std::size_t at = (state >> 16) % 255;
    std::swap(t[at], t[at + 1]);
  }
  return t;
}

Table inverse(const Table& t) {
  Table back;
  // Since t is a permutation, each value appears once and every entry of back is written.
  for (std::size_t i = 0; i < t.size(); ++i) back[t[i]] = static_cast<std::uint8_t>(i);
  return back;
}

void substitute(base::Bytes& block, const Table& table) {
  // Bytes before kFirstScrambledByte pass through unchanged, so the seed in bytes 0 to 3 can be
  // read before the table is known.
  for (std::size_t i = kFirstScrambledByte; i < block.size(); ++i) block[i] = table[block[i]];
}

std::string trimmed(const std::string& text) {
  // Any byte up to space, control characters included, counts as blank; bytes above 127 do not,
  // since the comparison is unsigned.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  std::size_t begin = 0, end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

void normalise(ExtensionFunction& f) {
  f.name = trimmed(f.name);
  f.externalName = trimmed(f.externalName);
  if (f.externalName.empty()) f.externalName = f.name;
  // Library calls with more than four arguments only come in all-real signatures.
  if (f.argumentCount > 4) f.argumentTypes.fill(kExtensionTypeReal);
  // Any result type other than string becomes real, e.g. 0 or 7 both read back as
  // kExtensionTypeReal.
  if (f.resultType != kExtensionTypeString) f.resultType = kExtensionTypeReal;
}

bool hasStoredContents(const ExtensionFile& f) { return f.kind != kExtensionFileWithoutContents; }

}  // namespace

template <class Io, class F>
static void transferFunction(Io& io, F& f) {
  io.version(kExtensionFunctionVersion, "extension function record");
  io.string(f.name);
  io.string(f.externalName);
  io.integer(f.callingConvention);
  io.integer(f.id);
  io.integer(f.argumentCount);
  for (auto& type : f.argumentTypes) io.integer(type);
  io.integer(f.resultType);
  if constexpr (Io::reading) normalise(f);
}

template <class Io, class F>
static void transferFile(Io& io, F& f) {
  io.version(kExtensionFileVersion, "extension file record");
  io.string(f.fileName);
  io.integer(f.kind);
  io.string(f.initializationFunction);
  io.string(f.finalizationFunction);
  io.sequence(f.functions, [&io](auto& function) { transferFunction(io, function); });
  io.sequence(f.constants, [&io](auto& c) {
    io.version(kExtensionConstantVersion, "extension constant record");
    io.string(c.name);
    io.string(c.value);
  });
}

// The file data block: the seed, then one compressed block per file that has stored contents.
static void transferFileData(RecordReader& io, ExtensionPackageRecord& r) {
  const std::size_t at = io.s.position();
  base::Bytes block;
  io.block(block);
  // The seed needs four bytes; a shorter block throws StreamError pointing at the block's start.
  if (block.size() < 4) throw base::StreamError("extension file data without its seed", at);
  // The seed is little-endian; the top byte is widened first so its shift stays in unsigned range.
  r.seed = static_cast<std::int32_t>(block[0] | block[1] << 8 | block[2] << 16 | std::uint32_t{block[3]} << 24);
  substitute(block, inverse(permutation(r.seed)));
  base::CStream data(std::move(block));
  // Skips the seed; the compressed blocks follow in file order, one for each file with stored
  // contents.
  data.seek(4);
  for (ExtensionFile& f : r.files)
    if (hasStoredContents(f)) f.contents = data.ReadCompressedBlock().takeBytes();
}

static void transferFileData(RecordWriter& io, const ExtensionPackageRecord& r) {
  base::CStream data;
  data.WriteInteger(r.seed);
  for (const ExtensionFile& f : r.files) {
    if (hasStoredContents(f))
      data.WriteCompressedBlock(f.contents);
    else if (!f.contents.empty())
      throw FormatError("extension file " + f.fileName + " of kind 3 cannot hold contents");
  }
  base::Bytes block = data.takeBytes();
  substitute(block, permutation(r.seed));
  io.block(block);
}

template <class Io, class R>
static void transfer(Io& io, R& r) {
  io.version(kExtensionPackageVersion, "extension package record");
  io.string(r.name);
  io.string(r.folderName);
  io.sequence(r.files, [&io](auto& file) { transferFile(io, file); });
  transferFileData(io, r);
}

void read(base::CStream& s, ExtensionPackageRecord& record) { readRecord(s, record); }
void write(base::CStream& s, const ExtensionPackageRecord& record) { writeRecord(s, record); }

}  // namespace tessaly::format
