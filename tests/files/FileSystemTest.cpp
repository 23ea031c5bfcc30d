/*
 * Tests of the file functions as game code calls them, through the fixture's text, real and call
 * helpers, inside a scratch folder that is the current directory. They cover splitting
 * Windows-style names, matching existing folders in any case, copying and deleting, finding files
 * by mask and attribute, the refusals of secure mode, and program parameters, the environment and
 * disks. Errors surface as messages that the fixture collects, so each test checks both the
 * results and the exact messages.
 */
#include "FilesFixture.h"
#include "platform/FileNames.h"

namespace tessaly::files {
namespace {

class FileSystemTest : public FilesFixture {};

TEST_F(FileSystemTest, WindowsFileNames) {
  // One name, with the five parts the filename functions are expected to split it into.
  struct Case {
    const char* name;
    const char* file;
    const char* path;
    const char* dir;
    const char* drive;
    const char* ext;
  };
  // A root directory keeps its trailing separator while other directories lose it. A dot in a
  // folder name is no extension, and forward slashes separate like backslashes. A UNC server and
  // share count as the drive. "D:" is a drive even with no separator after it, and only the last
  // dot starts the extension.
  const Case cases[] = {
      {"C:\\games\\save.dat", "save.dat", "C:\\games\\", "C:\\games", "C:", ".dat"},
      {"C:\\save.dat", "save.dat", "C:\\", "C:\\", "C:", ".dat"},
      {"a.b\\c", "c", "a.b\\", "a.b", "", ""},
      {"levels/one.lvl", "one.lvl", "levels/", "levels", "", ".lvl"},
      {"\\\\server\\share\\x.txt", "x.txt", "\\\\server\\share\\", "\\\\server\\share", "\\\\server\\share",
       ".txt"},
      {"plain", "plain", "", "", "", ""},
      {"D:x.y.z", "x.y.z", "D:", "D:", "D:", ".z"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text("filename_name", {c.name}), c.file) << c.name;
    EXPECT_EQ(text("filename_path", {c.name}), c.path) << c.name;
    EXPECT_EQ(text("filename_dir", {c.name}), c.dir) << c.name;
    EXPECT_EQ(text("filename_drive", {c.name}), c.drive) << c.name;
    EXPECT_EQ(text("filename_ext", {c.name}), c.ext) << c.name;
  }
  // With no extension the new one is appended; otherwise only the last one is replaced.
  EXPECT_EQ(text("filename_change_ext", {"a.b\\c", ".txt"}), "a.b\\c.txt");
  EXPECT_EQ(text("filename_change_ext", {"save.dat", ".bak"}), "save.bak");
}

TEST_F(FileSystemTest, NewFilesLandInFoldersNamedInAnotherCase) {
  // The folders exist with capitals, while the game names them in other cases.
  std::filesystem::create_directories(scratch / "Saves" / "Slot");
  const double id = real("file_text_open_write", {"saves\\SLOT\\one.txt"});
  call("file_text_write_string", {id, "1"});
  call("file_text_close", {id});
  // The file is written into the existing Saves/Slot rather than into a new lower-case folder.
  EXPECT_EQ(read("Saves/Slot/one.txt"), "1");
  EXPECT_EQ(real("file_exists", {"SAVES/slot/ONE.TXT"}), 1);
  // A folder that exists in no case is not made up.
  EXPECT_EQ(real("file_text_open_write", {"nowhere\\two.txt"}), -1);
  EXPECT_EQ(takeMessages(), std::vector<std::string>{"Error opening file for writing."});
  // Backslashes become slashes, and each component that exists takes its on-disk case. A component
  // with no match, like new, stays as written, and so does "..".
  EXPECT_EQ(platform::translateFileName("saves\\..\\Saves\\new\\x"), "Saves/../Saves/new/x");
}

TEST_F(FileSystemTest, CopyRenameDeleteAndFolders) {
  scratch.write("a.txt", "A");
  call("file_copy", {"a.txt", "b.txt"});
  call("file_copy", {"a.txt", "b.txt"});  // overwriting
  call("file_rename", {"b.txt", "c.txt"});
  EXPECT_EQ(read("c.txt"), "A");
  EXPECT_EQ(real("file_exists", {"b.txt"}), 0);
  call("file_delete", {"c.txt"});
  EXPECT_EQ(real("file_exists", {"c.txt"}), 0);
  // Nested folders are made in one call.
  call("directory_create", {"x\\y\\z"});
  // Folder lookup ignores case too.
  EXPECT_EQ(real("directory_exists", {"X\\Y"}), 1);
  // file_exists is false for a folder, and file_delete leaves the folder in place.
  EXPECT_EQ(real("file_exists", {"x"}), 0);
  call("file_delete", {"x"});  // a folder is no file
  EXPECT_EQ(real("directory_exists", {"x"}), 1);
  // An empty name is simply absent, and the empty message list below shows no message for it.
  EXPECT_EQ(real("file_exists", {""}), 0);
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(FileSystemTest, FindingFilesByMaskAndAttributes) {
  // The dot-file counts as hidden, and a folder whose name fits the mask is also a candidate.
  for (const char* f : {"b.lvl", "A.LVL", "c.txt", ".hidden.lvl"}) scratch.write(f, "");
  std::filesystem::create_directory(scratch / "sub.lvl");
  // Collects the first match and every later one into a comma list. In the first round n equals
  // names, so the first name is not added twice.
  auto all = [&](const char* mask, int attributes) {
    std::string names = text("file_find_first", {mask, attributes});
    for (std::string n = names; !n.empty(); n = text("file_find_next")) names += n == names ? "" : "," + n;
    return names;
  };
  // A plain search lists only the visible files, with A.LVL before b.lvl.
  EXPECT_EQ(all("*.lvl", 0), "A.LVL,b.lvl");
  // Attribute 16 adds the folder sub.lvl, and attribute 2 adds the dot-file.
  EXPECT_EQ(all("*.lvl", 16), "A.LVL,b.lvl,sub.lvl");
  EXPECT_EQ(all("*.lvl", 2), ".hidden.lvl,A.LVL,b.lvl");
  // ? matches exactly one character, and the mask ignores case.
  EXPECT_EQ(all("?.TXT", 0), "c.txt");
  // A folder with no files and a missing folder both give an empty list.
  EXPECT_EQ(all("sub.lvl\\*", 0), "");
  EXPECT_EQ(all("missing\\*.*", 0), "");
  call("file_find_close");
  // After file_find_close, file_find_next has nothing left to return.
  EXPECT_EQ(text("file_find_next"), "");
  // file_attributes gives 1 or 0 by whether the name has the asked attribute, and -1 for a name
  // that does not exist.
  EXPECT_EQ(real("file_attributes", {"sub.lvl", 16}), 1);
  EXPECT_EQ(real("file_attributes", {"b.lvl", 16}), 0);
  EXPECT_EQ(real("file_attributes", {"b.lvl", 32}), 1);
  EXPECT_EQ(real("file_attributes", {"missing", 16}), -1);
}

TEST_F(FileSystemTest, SecureModeRefusesWhatLeavesTheFolder) {
  // setSecure sets the world's secureMode flag.
  setSecure(true);
  scratch.write("in.txt", "x");
  // Each refused call below adds one message. Absolute paths, subfolders and parent folders all
  // count as leaving the folder. Running programs, writing under another registry key, exporting
  // to a location and opening a web page are refused too.
  call("file_text_open_write", {"c:\\save.txt"});
  call("file_text_open_append", {"sub/save.txt"});
  call("file_open_write", {"c:\\save.txt"});
  call("file_bin_open", {"c:\\save.bin", 1});
  call("file_delete", {"..\\in.txt"});
  call("file_rename", {"in.txt", "c:\\out.txt"});
  call("file_copy", {"c:\\in.txt", "out.txt"});
  call("directory_create", {"c:\\dir"});
  call("execute_program", {"true", "", 0});
  call("execute_shell", {"x.txt", ""});
  call("registry_write_string_ext", {"Software\\Other", "v", "x"});
  call("export_include_file_location", {"a.txt", "c:\\a.txt"});
  call("action_webpage", {"http://example.com"});
  // The wording differs from call to call, down to the case of "Secure", so the list must match
  // message for message.
  EXPECT_EQ(takeMessages(), (std::vector<std::string>{
                                "In secure mode you cannot write file c:\\save.txt",
                                "In secure mode you cannot append to file sub/save.txt",
                                "In secure mode you cannot write file c:\\save.txt",
                                "In secure mode you cannot write file c:\\save.bin",
                                "In Secure mode you cannot delete file ..\\in.txt",
                                "In Secure mode you cannot rename file in.txt into c:\\out.txt",
                                "In Secure mode you cannot copy file c:\\in.txt to out.txt",
                                "In Secure mode you cannot create directory c:\\dir",
                                "In Secure mode you cannot execute program true",
                                "In Secure mode you cannot execute program x.txt",
                                "In Secure mode you cannot write registry entries in Software\\Other",
                                "In secure mode you cannot export a file to a location.",
                                "In secure mode you cannot open webpages.",
                            }));
  // Inside the folder everything works, and reading is never refused.
  const double id = real("file_text_open_write", {"save.txt"});
  EXPECT_GE(id, 1);
  call("file_text_close", {id});
  // A read-only binary open is not refused even for an absolute path. It fails only because the
  // folder is missing, with the ordinary error message.
  EXPECT_EQ(real("file_bin_open", {"c:\\nowhere\\x.bin", 0}), -1);
  EXPECT_EQ(takeMessages(), std::vector<std::string>{"Error opening binary file."});
  call("file_copy", {"in.txt", "copy.txt"});
  EXPECT_EQ(read("copy.txt"), "x");
  // registry_write_string writes under the game's own key, which secure mode allows.
  call("registry_write_string", {"own", "kept"});
  EXPECT_EQ(text("registry_read_string", {"own"}), "kept");
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(FileSystemTest, ProgramsParametersAndEnvironment) {
  // The first of the fixture's three parameters is the program itself. The count is therefore 2,
  // and parameter_string 0 returns the program.
  EXPECT_EQ(real("parameter_count"), 2);
  EXPECT_EQ(text("parameter_string", {0}), "/games/demo");
  EXPECT_EQ(text("parameter_string", {2}), "3");
  // An index past the end gives an empty string.
  EXPECT_EQ(text("parameter_string", {3}), "");
  setenv("TESSALY_TEST_VALUE", "v1", 1);
  EXPECT_EQ(text("environment_get_variable", {"TESSALY_TEST_VALUE"}), "v1");
  EXPECT_EQ(text("environment_get_variable", {"TESSALY_NO_SUCH_VALUE"}), "");

  // The quoted part of the argument string stays one argument. The file is read right after the
  // call, so with 1 as the last argument the call must wait for the program.
  call("execute_program", {"sh", "-c \"echo ran > ran.txt\"", 1});
  EXPECT_EQ(read("ran.txt"), "ran\n");
  call("execute_program", {"no-such-program-here", "", 0});
  // A program that cannot be started is reported by name.
  EXPECT_EQ(takeMessages(), std::vector<std::string>{"Cannot execute no-such-program-here"});
  // With no argument, disk_free still reports a positive value. "C" and "c:\\" name the same disk,
  // so its size is at least its free space, and an unknown letter gives -1.
  EXPECT_GT(real("disk_free"), 0);
  EXPECT_GE(real("disk_size", {"C"}), real("disk_free", {"c:\\"}));
  EXPECT_EQ(real("disk_size", {"Q"}), -1);
}

}  // namespace
}  // namespace tessaly::files
