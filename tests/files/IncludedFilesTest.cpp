/*
 * Tests of included data files. ExtractIncludedFiles writes each carried file at game start to a
 * place chosen by its export kind, and the game can later export or discard the kept data.
 * shutdownFiles removes what the game wrote. The fixture adds a temp folder inside the scratch
 * folder and points the world at it.
 */
#include "FilesFixture.h"

namespace tessaly::files {
namespace {

// Builds a file that holds its bytes in memory, with the size matching the data. The other fields
// keep their defaults, which the tests rely on to leave overwriting off and freeing after export
// and removal at end on.
CDataFile carried(const std::string& name, std::int32_t kind, const std::string& data = "data") {
  CDataFile f;
  f.fileName = name;
  f.hasData = f.stored = true;
  f.data.assign(data.begin(), data.end());
  f.size = static_cast<std::int32_t>(data.size());
  f.exportKind = kind;
  return f;
}

class IncludedFilesTest : public FilesFixture {
 protected:
  IncludedFilesTest() {
    std::filesystem::create_directory(scratch / "temp");
    world::world(rt).tempDirectory = (scratch / "temp").string();
  }
};

TEST_F(IncludedFilesTest, ExportedAtStartByKindAndRemovedAtEnd) {
  scratch.write("kept.txt", "old");
  // Kind 1 goes to the temp folder, kind 2 to the working folder, kind 3 to exportFolder, and kind
  // 0 is not written.
  std::vector<CDataFile> list = {carried("temp.txt", 1),  carried("work.txt", 2), carried("kept.txt", 2),
                                 carried("given.txt", 3), carried("none.txt", 0), carried("stay.txt", 2)};
  list[3].exportFolder = "out\\deep";
  list[4].freeAfterExport = false;
  list[5].removeAtEnd = false;
  ExtractIncludedFiles(rt, list);
  EXPECT_EQ(read("temp/temp.txt"), "data");
  EXPECT_EQ(read("work.txt"), "data");
  EXPECT_EQ(read("kept.txt"), "old");  // overwrite off
  EXPECT_EQ(read("out/deep/given.txt"), "data");
  EXPECT_FALSE(std::filesystem::exists(scratch / "none.txt"));

  // Freed after the export, even where nothing was written; kind 0 keeps its data.
  EXPECT_EQ(real("export_include_file", {"kept.txt"}), 0);
  // Discarding a file already freed gives no message, unlike a name that was never included.
  call("discard_include_file", {"work.txt"});
  EXPECT_EQ(real("export_include_file", {"none.txt"}), 1);
  // Data that was kept can be exported again under any name.
  call("export_include_file_location", {"none.txt", "copy.txt"});
  EXPECT_EQ(read("copy.txt"), "data");
  call("export_include_file", {"NONE.TXT"});  // names match exactly
  call("discard_include_file", {"missing"});
  EXPECT_EQ(takeMessages(), (std::vector<std::string>{"Trying to export non-existing file.",
                                                      "Trying to discard non-existing file."}));

  // Only files the game itself wrote, with removeAtEnd on, are deleted.
  shutdownFiles(rt);
  for (const char* gone : {"temp/temp.txt", "work.txt", "out/deep/given.txt"})
    EXPECT_FALSE(std::filesystem::exists(scratch / gone)) << gone;
  EXPECT_TRUE(std::filesystem::exists(scratch / "stay.txt"));
  EXPECT_EQ(read("kept.txt"), "old");  // not written by the game, so not the game's to remove
}

TEST_F(IncludedFilesTest, SecureModeKeepsExportsInTheFolder) {
  setSecure(true);
  // Kind 2 with a subfolder and kind 3 with a folder both leave the working folder, so each gives
  // a message. Kind 1 still goes to the temp folder.
  std::vector<CDataFile> list = {carried("sub\\a.txt", 2), carried("b.txt", 3), carried("c.txt", 1)};
  list[1].exportFolder = "out";
  ExtractIncludedFiles(rt, list);
  EXPECT_EQ(takeMessages(), (std::vector<std::string>{
                                "In secure mode you cannot export a data file to sub\\a.txt",
                                "In secure mode you cannot export a data file to an indicated directory."}));
  // The refused export folder is not even created.
  EXPECT_FALSE(std::filesystem::exists(scratch / "out"));
  EXPECT_EQ(read("temp/c.txt"), "data");
}

}  // namespace
}  // namespace tessaly::files
