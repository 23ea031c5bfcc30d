// Scripts, constants, included files and the game information through a whole game file.
#include <gtest/gtest.h>

#include "format/GameFileReader.h"
#include "format/GameFileWriter.h"

using namespace tessaly;

namespace {

// Gives each text record an edge case: an empty constant pair, an empty script slot 0, a file
// stored with its bytes, and one flagged hasData but not stored, which carries a size and no
// bytes.
format::GameFile gameWithEveryTextRecord() {
  format::GameFile g;
  g.roomOrder = {0};
  g.libraryImage = {1};
  g.constants = {{"SPEED", "4 * 2"}, {"", ""}};
  g.scripts.slots.resize(2);
  g.scripts.slots[1].name = "scr_move";
  g.scripts.slots[1].record = format::ScriptRecord{"x += argument0\r\nreturn x"};
  format::IncludedFileRecord stored;
  stored.fileName = "level1.txt";
  stored.hasData = stored.stored = true;
  stored.size = 3;
  stored.data = {'a', 'b', 'c'};
  stored.exportKind = 3;
  stored.exportFolder = "data";
  format::IncludedFileRecord notStored;
  notStored.fileName = "big.bin";
  notStored.hasData = true;
  notStored.size = 100;
  g.includedFiles = {stored, notStored};
  g.gameInfo.caption = "About";
  g.gameInfo.text = "{\\rtf1 Hello}";
  g.gameInfo.left = 10;
  g.gameInfo.freezeGame = false;
  return g;
}

TEST(GameRecords, RoundTripThroughTheGameFile) {
  const format::GameFile g = gameWithEveryTextRecord();
  const base::Bytes data = format::writeGameData(g);
  format::GameFile back;
  ASSERT_EQ(format::readGameData(data, back), format::LoadFailure::None);
  EXPECT_EQ(back.constants, g.constants);
  EXPECT_EQ(back.scripts, g.scripts);
  EXPECT_EQ(back.includedFiles, g.includedFiles);
  EXPECT_EQ(back.gameInfo, g.gameInfo);
  // Rewriting the read game must reproduce the same bytes, so reading keeps everything the writer
  // stores.
  EXPECT_EQ(format::writeGameData(back), data);
}

TEST(GameRecords, IncludedFileCarriesItsDataOnlyWhenStored) {
  for (const bool stored : {true, false}) {
    format::IncludedFileRecord f;
    f.hasData = true;
    f.stored = stored;
    if (stored) f.data = {9, 8};
    base::CStream s;
    format::write(s, f);
    // Storing the two data bytes adds six bytes to the 44 written without them.
    EXPECT_EQ(s.size(), stored ? 4u * 12 + 2 : 4u * 11) << stored;
    s.seek(0);
    format::IncludedFileRecord back;
    format::read(s, back);
    EXPECT_EQ(back, f);
  }
  format::IncludedFileRecord unstoredWithData;
  unstoredWithData.data = {1};
  base::CStream s;
  // Only stored records carry data, so data on an unstored record makes the write throw.
  EXPECT_THROW(format::write(s, unstoredWithData), format::FormatError);
}

TEST(GameRecords, WrongVersionsFail) {
  base::CStream script;
  script.WriteInteger(799);
  script.WriteString("x");
  script.seek(0);
  format::ScriptRecord r;
  EXPECT_THROW(format::read(script, r), format::FormatError);
  base::CStream file;
  // The stream ends right after the version word, so getting FormatError rather than a StreamError
  // shows the version is rejected before any field is read.
  file.WriteInteger(801);
  file.seek(0);
  format::IncludedFileRecord f;
  EXPECT_THROW(format::read(file, f), format::FormatError);
}

}  // namespace
