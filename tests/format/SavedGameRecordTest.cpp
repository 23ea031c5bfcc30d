/*
 * Writes a saved game, header then record, reads it back and requires every field to match. It
 * then shows that a file cut short throws StreamError, while a room of another version throws
 * FormatError. sample fills the globals, an empty first room, and a second room with instances and
 * a tile.
 */
#include <gtest/gtest.h>

#include "base/StreamError.h"
#include "format/FormatError.h"
#include "format/SavedGameRecord.h"

namespace tessaly::format {
namespace {

SavedGameRecord sample() {
  SavedGameRecord game;
  game.roomIndex = 1;
  game.score = 7;
  game.health = 42.5;
  game.globals.list.variables.push_back({100000, {1, 0, "name"}, {{{0, 3, ""}, {1, 0, "x"}}}});
  game.globals.declared = {true, false, true};
  SavedRoom room;
  room.caption = "Level";
  room.layers.resize(8);
  room.views.resize(8);
  SavedInstance a;
  a.id = 100001;
  a.alarm[3] = 9;
  a.variables.variables.push_back({100002, {0, 1.5, ""}, {}});
  room.active.push_back(a);
  room.inactive.push_back(SavedInstance{.id = 100002, .deactivated = true});
  room.tiles.push_back(SavedTile{.background = 2, .id = 10000001});
  // roomIndex 1 points past this empty room to the populated one below.
  game.rooms.emplace_back();  // a room that never ran
  game.rooms.push_back(room);
  return game;
}

TEST(SavedGameRecord, WritesAndReadsBackEveryField) {
  base::CStream written;
  write(written, {kSavedGameVersion, 1234}, sample());
  base::CStream s(written.bytes());
  const SavedGameHeader header = readSavedGameHeader(s);
  EXPECT_EQ(header.version, kSavedGameVersion);
  EXPECT_EQ(header.gameId, 1234);
  SavedGameRecord back;
  read(s, back);
  EXPECT_EQ(back, sample());
}

// A cut-short file and a room of another version do not read; the caller keeps its game.
TEST(SavedGameRecord, DamagedFilesDoNotRead) {
  base::CStream whole;
  write(whole, {kSavedGameVersion, 1}, sample());
  const base::Bytes bytes = whole.bytes();

  // Cutting five bytes off the end leaves the header readable, so the failure comes from the
  // record.
  base::CStream cut(base::Bytes(bytes.begin(), bytes.end() - 5));
  readSavedGameHeader(cut);
  SavedGameRecord record;
  EXPECT_THROW(read(cut, record), base::StreamError);

  SavedGameRecord other = sample();
  base::CStream s;
  write(s, {kSavedGameVersion, 1}, other);
  base::Bytes changed = s.bytes();
  // The running room's version word follows its "exists" flag; find it by its value.
  for (std::size_t i = 8; i + 4 <= changed.size(); ++i)
    if (changed[i] == (kSavedRoomVersion & 0xFF) && changed[i + 1] == (kSavedRoomVersion >> 8)) {
      changed[i] = 0;
      break;
    }
  base::CStream bad(std::move(changed));
  readSavedGameHeader(bad);
  EXPECT_THROW(read(bad, record), FormatError);
}

}  // namespace
}  // namespace tessaly::format
