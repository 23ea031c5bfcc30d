/*
 * Locates the game data of an executable and reads it into a GameFile. readGameFile finds the data
 * by its magic word at 512-byte steps past the program. readGameData then checks the magic, reads
 * the header and library, and hands on to readResources, which descrambles the payload and walks a
 * fixed table of chunks in file order. A FormatError inside a chunk becomes BadExtensions or
 * BadResources, while a StreamError anywhere becomes Corrupted. loadFailureMessages turns each
 * outcome into the lines to show.
 */
#include "format/GameFileReader.h"

#include <cstring>

#include "base/StreamError.h"
#include "format/ResourceScramble.h"

namespace tessaly::format {

std::vector<std::string_view> loadFailureMessages(LoadFailure failure) {
  switch (failure) {
    case LoadFailure::None: return {};
    case LoadFailure::NotAGameFile: return {"Error: Not a valid game file."};
    case LoadFailure::WrongVersion: return {"Error: Wrong version number."};
    case LoadFailure::BadSettings: return {"Error: Error in resource data."};
    case LoadFailure::BadExtensions:
      // Extension failures show a line of their own before the generic resource error.
      return {"Error in loading extension packages.", "Error: Error in resource data."};
    case LoadFailure::BadResources: return {"Error: Error in resource data."};
    case LoadFailure::Corrupted: return {"Failed to load the game data. File seems corrupted."};
  }
  return {};
}

namespace {

// Where the ELF program in `image` ends (its section header table comes last); 0 for other files.
std::size_t programEnd(base::ByteView image) {
  // Only 64-bit ELF images pass: the magic, then class byte 2; anything else gives 0 and the
  // search starts at kFirstGameOffset.
  constexpr std::size_t kHeaderSize = 64;
  if (image.size() < kHeaderSize || image[0] != 0x7F || image[1] != 'E' || image[2] != 'L' || image[3] != 'F' ||
      image[4] != 2)
    return 0;
  std::uint64_t tableOffset = 0;
  std::uint16_t entrySize = 0;
  std::uint16_t entryCount = 0;
  // The ELF64 header holds the section header table offset at 0x28 and its entry size and count at
  // 0x3A and 0x3C, read here in host byte order.
  std::memcpy(&tableOffset, image.data() + 0x28, 8);
  std::memcpy(&entrySize, image.data() + 0x3A, 2);
  std::memcpy(&entryCount, image.data() + 0x3C, 2);
  const std::uint64_t end = tableOffset + std::uint64_t{entrySize} * entryCount;
  // A table ending past the image is treated like a non-ELF file.
  return end <= image.size() ? static_cast<std::size_t>(end) : 0;
}

}  // namespace

std::optional<std::size_t> findGameData(base::ByteView image) {
  const std::size_t end = programEnd(image);
  std::size_t first = kFirstGameOffset;
  while (first < end) first += kGameOffsetStep;
  // Each probe needs four whole bytes; the first step offset holding kGameMagic wins.
  for (std::size_t at = first; at + 4 <= image.size(); at += kGameOffsetStep) {
    std::int32_t word;
    std::memcpy(&word, image.data() + at, 4);
    if (word == kGameMagic) return at;
  }
  return std::nullopt;
}

LoadFailure GameFileReader::readHeader(base::CStream& s, GameFile& game) {
  // Any version but kGameVersion is refused before the rest of the header is read.
  if (s.ReadInteger() != kGameVersion) return LoadFailure::WrongVersion;
  game.debugMode = s.ReadBoolean();
  if (!ReadSettings(s, game.settings)) return LoadFailure::BadSettings;
  return LoadFailure::None;
}

void GameFileReader::readLibrary(base::CStream& s, GameFile& game) {
  game.libraryName = s.ReadString();
  // The library image is stored as one compressed block right after its name.
  game.libraryImage = s.ReadCompressedBlock().takeBytes();
}

namespace {

struct Chunk {
  int percent;
  std::string_view text;
  void (*read)(base::CStream&, GameFile&);
};

template <class T>
void readCountedBlocks(base::CStream& s, std::vector<T>& items, void (*element)(base::CStream&, T&)) {
  // Each element comes in its own compressed block and is read from that block alone; a count of
  // zero or below leaves the list empty.
  const std::int32_t count = s.ReadInteger();
  items.clear();
  for (std::int32_t i = 0; i < count; ++i) {
    base::CStream block = s.ReadCompressedBlock();
    element(block, items.emplace_back());
  }
}

void readExtensions(base::CStream& s, GameFile& g) {
  expectVersion(s, 700, "extension packages chunk");
  const std::int32_t count = s.ReadInteger();
  g.extensionPackages.clear();
  // Packages are read straight from the payload, not from blocks of their own.
  for (std::int32_t i = 0; i < count; ++i) read(s, g.extensionPackages.emplace_back());
}

void readTriggers(base::CStream& s, GameFile& g) {
  expectVersion(s, 800, "triggers chunk");
  readCountedBlocks<std::optional<TriggerRecord>>(s, g.triggers, [](base::CStream& b, std::optional<TriggerRecord>& t) {
    // A false flag leaves an empty optional, keeping the trigger's index.
    if (b.ReadBoolean()) read(b, t.emplace());
  });
}

void readConstants(base::CStream& s, GameFile& g) {
  expectVersion(s, 800, "constants chunk");
  const std::int32_t count = s.ReadInteger();
  g.constants.clear();
  for (std::int32_t i = 0; i < count; ++i) read(s, g.constants.emplace_back());
}

void readRooms(base::CStream& s, GameFile& g) {
  read(s, g.rooms, "rooms chunk");
  // The last ids follow the rooms list directly.
  g.lastInstanceId = s.ReadInteger();
  g.lastTileId = s.ReadInteger();
}

void readIncludedFiles(base::CStream& s, GameFile& g) {
  expectVersion(s, 800, "included files chunk");
  readCountedBlocks<IncludedFileRecord>(s, g.includedFiles, [](base::CStream& b, IncludedFileRecord& f) { read(b, f); });
}

void readGameInfo(base::CStream& s, GameFile& g) {
  expectVersion(s, 800, "game information chunk");
  base::CStream block = s.ReadCompressedBlock();
  read(block, g.gameInfo);
}

void readLibraryInitCode(base::CStream& s, GameFile& g) {
  expectVersion(s, 500, "library init code chunk");
  const std::int32_t count = s.ReadInteger();
  g.libraryInitCode.clear();
  for (std::int32_t i = 0; i < count; ++i) g.libraryInitCode.push_back(s.ReadString());
}

void readRoomOrder(base::CStream& s, GameFile& g) {
  expectVersion(s, 700, "room order chunk");
  const std::int32_t count = s.ReadInteger();
  // Rejects a zero or negative count before anything is stored.
  if (count < 1) throw FormatError("room order names no room");
  g.roomOrder.clear();
  for (std::int32_t i = 0; i < count; ++i) g.roomOrder.push_back(s.ReadInteger());
}

// The sixteen chunks in file order, with the progress the loading window shows before each.
constexpr Chunk kChunks[] = {
    {0, "Loading extension packages", readExtensions},
    {5, "Loading triggers", readTriggers},
    {6, "Loading constants", readConstants},
    {7, "Loading sounds", [](base::CStream& s, GameFile& g) { read(s, g.sounds, "sounds chunk"); }},
    {10, "Loading sprites", [](base::CStream& s, GameFile& g) { read(s, g.sprites, "sprites chunk"); }},
    {23, "Loading backgrounds", [](base::CStream& s, GameFile& g) { read(s, g.backgrounds, "backgrounds chunk"); }},
    {30, "Loading paths", [](base::CStream& s, GameFile& g) { read(s, g.paths, "paths chunk"); }},
    {32, "Loading scripts", [](base::CStream& s, GameFile& g) { read(s, g.scripts, "scripts chunk"); }},
    {34, "Loading fonts", [](base::CStream& s, GameFile& g) { read(s, g.fonts, "fonts chunk"); }},
    {36, "Loading time lines", [](base::CStream& s, GameFile& g) { read(s, g.timeLines, "time lines chunk"); }},
    {38, "Loading objects", [](base::CStream& s, GameFile& g) { read(s, g.objects, "objects chunk"); }},
    {40, "Loading rooms", readRooms},
    {43, "Loading included files", readIncludedFiles},
    {45, "Loading help", readGameInfo},
    {47, "Loading library init code", readLibraryInitCode},
    {49, "Loading room order", readRoomOrder},
};

}  // namespace

LoadFailure GameFileReader::readResources(base::CStream& s, GameFile& game, const ProgressFn& progress,
                                          std::string* detail) {
  base::CStream payload = readScrambledSection(s);
  const std::int32_t filler = payload.ReadInteger();
  // The bound keeps the skip inside the payload: with 40 bytes left, at most 10 filler words are
  // allowed.
  if (filler < 0 || static_cast<std::size_t>(filler) > payload.remaining() / 4)
    throw base::StreamError("impossible filler count", payload.position());
  payload.seek(payload.position() + 4 * static_cast<std::size_t>(filler));
  payload.ReadInteger();  // reserved
  game.gameId = payload.ReadInteger();
  const base::Bytes guid = payload.ReadBytes(16);
  std::copy(guid.begin(), guid.end(), game.guid.begin());

  for (const Chunk& chunk : kChunks) {
    // Progress is reported before each chunk, so the percent marks the start of that chunk.
    if (progress) progress(chunk.percent, chunk.text);
    try {
      chunk.read(payload, game);
    } catch (const FormatError& e) {
      if (detail) *detail = e.what();
      // Only FormatError is caught here; a StreamError leaves the loop and propagates.
      return chunk.read == readExtensions ? LoadFailure::BadExtensions : LoadFailure::BadResources;
    }
  }
  return LoadFailure::None;
}

LoadFailure readGameData(base::ByteView data, GameFile& game, std::string* detail) {
  try {
    // The data is copied into a stream that owns its bytes.
    base::CStream s(base::Bytes(data.begin(), data.end()));
    if (s.ReadInteger() != kGameMagic) return LoadFailure::NotAGameFile;
    if (auto f = GameFileReader::readHeader(s, game); f != LoadFailure::None) return f;
    GameFileReader::readLibrary(s, game);
    return GameFileReader::readResources(s, game, {}, detail);
  } catch (const base::StreamError& e) {
    if (detail) *detail = e.what();
    // A stream that ends early or fails to inflate at any step becomes Corrupted.
    return LoadFailure::Corrupted;
  }
}

LoadFailure readGameFile(base::ByteView image, GameFile& game, std::string* detail) {
  const auto offset = findGameData(image);
  if (!offset) return LoadFailure::NotAGameFile;
  // Reading starts at the magic word, so everything before it in the image is ignored.
  return readGameData(image.subspan(*offset), game, detail);
}

}  // namespace tessaly::format
