/*
 * Builds the game data in the order the reader consumes it: header, settings, library, then a
 * scrambled resource payload. It can also append that data to a runner image at an offset the
 * reader searches. Resource lists are stored as a count followed by their records, some with each
 * element in its own compressed block; nothing in the stream names its fields, so this order must
 * stay in step with GameFileReader.
 */
#include "format/GameFileWriter.h"

#include <stdexcept>

#include "format/GameFileReader.h"
#include "format/ResourceScramble.h"

namespace tessaly::format {

namespace {

template <class T, class Fn>
void writeCountedBlocks(base::CStream& s, const std::vector<T>& items, Fn&& element) {
  // The count comes first, then one compressed block per item, so each element inflates on its
  // own.
  s.WriteInteger(static_cast<std::int32_t>(items.size()));
  for (const T& item : items) {
    base::CStream block;
    element(block, item);
    s.WriteCompressedBlock(block.bytes());
  }
}

}  // namespace

base::Bytes writeResourcePayload(const GameFile& g) {
  base::CStream s;
  s.WriteInteger(0);  // filler count
  s.WriteInteger(0);  // reserved
  s.WriteInteger(g.gameId);
  s.WriteBytes(g.guid);

  s.WriteInteger(700);
  s.WriteInteger(static_cast<std::int32_t>(g.extensionPackages.size()));
  for (const auto& p : g.extensionPackages) write(s, p);

  s.WriteInteger(800);
  // Each trigger slot is a presence flag followed by the record only when present, so empty slots
  // keep their position.
  writeCountedBlocks(s, g.triggers, [](base::CStream& b, const std::optional<TriggerRecord>& t) {
    b.WriteBoolean(t.has_value());
    if (t) write(b, *t);
  });

  s.WriteInteger(800);
  s.WriteInteger(static_cast<std::int32_t>(g.constants.size()));
  for (const auto& c : g.constants) write(s, c);

  write(s, g.sounds);
  write(s, g.sprites);
  write(s, g.backgrounds);
  write(s, g.paths);
  write(s, g.scripts);
  write(s, g.fonts);
  write(s, g.timeLines);
  write(s, g.objects);
  write(s, g.rooms);
  s.WriteInteger(g.lastInstanceId);
  s.WriteInteger(g.lastTileId);

  s.WriteInteger(800);
  writeCountedBlocks(s, g.includedFiles, [](base::CStream& b, const IncludedFileRecord& f) { write(b, f); });

  s.WriteInteger(800);
  // The help chunk's version word is written outside its compressed block, and the record goes
  // inside it.
  base::CStream info;
  write(info, g.gameInfo);
  s.WriteCompressedBlock(info.bytes());

  s.WriteInteger(500);
  s.WriteInteger(static_cast<std::int32_t>(g.libraryInitCode.size()));
  for (const auto& code : g.libraryInitCode) s.WriteString(code);

  s.WriteInteger(700);
  s.WriteInteger(static_cast<std::int32_t>(g.roomOrder.size()));
  for (std::int32_t room : g.roomOrder) s.WriteInteger(room);
  return s.takeBytes();
}

base::Bytes writeGameData(const GameFile& game, std::uint32_t seed) {
  return writeGameDataWithPayload(game, writeResourcePayload(game), seed);
}

base::Bytes writeGameDataWithPayload(const GameFile& game, base::ByteView payload, std::uint32_t seed) {
  base::CStream s;
  s.WriteInteger(kGameMagic);
  s.WriteInteger(kGameVersion);
  s.WriteBoolean(game.debugMode);
  WriteSettings(s, game.settings);
  s.WriteString(game.libraryName);
  s.WriteCompressedBlock(game.libraryImage);
  // The resource payload goes out scrambled with `seed`, so different seeds give different bytes
  // for the same game.
  writeScrambledSection(s, payload, seed);
  return s.takeBytes();
}

base::Bytes appendGameData(base::ByteView runner, base::ByteView gameData) {
  // If the runner already held the magic at one of the searched offsets, a reader would stop there
  // instead of at the appended game.
  if (findGameData(runner)) throw std::runtime_error("the runner image holds the game marker itself");
  // This finds the smallest 131072 + 512 x k that is not below the runner's size: a 140000-byte
  // runner gives 131072 + 18 x 512 = 140288, while a 100000-byte runner stays at 131072.
  std::size_t offset = kFirstGameOffset;
  while (offset < runner.size()) offset += kGameOffsetStep;
  base::Bytes out(runner.begin(), runner.end());
  // The gap between the runner's last byte and the game data is filled with zeros.
  out.resize(offset, 0);
  out.insert(out.end(), gameData.begin(), gameData.end());
  return out;
}

}  // namespace tessaly::format
