/*
 * Runs one project twice from a scratch working directory, with the key store redirected into that
 * folder through XDG_CONFIG_HOME. The first run, given the parameter "write", writes text, INI,
 * binary and key data and reads the exported included file. The second run, in secure mode, reads
 * it all back with names in other letter cases and is refused a write outside the game folder. The
 * test checks the output and the files on disk after each run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "e2e/GameFiles.h"
#include "e2e/Tessaly.h"

using namespace tessaly;
using e2e::runTessaly;
using e2e::write;

namespace {

namespace fs = std::filesystem;

// Runs with the scratch folder as the working directory and the key store inside it.
struct GameFolder {
  // Declared before previous, so the scratch folder exists before the working directory is
  // recorded and then changed.
  e2e::Scratch dir;
  fs::path previous = fs::current_path();
  explicit GameFolder(const std::string& name) : dir(name) {
    // The third argument 1 replaces any value already set, so the keys land under the scratch
    // folder checked after the first run.
    setenv("XDG_CONFIG_HOME", (dir.path / "config").c_str(), 1);
    fs::current_path(dir.path);
  }
  // Restores the directory and variable so later tests in the process are unaffected.
  ~GameFolder() {
    fs::current_path(previous);
    unsetenv("XDG_CONFIG_HOME");
  }
  std::string read(const std::string& name) const {
    std::ifstream in(dir.path / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

// The first run writes a text file into a folder named in another case, an INI file, a binary
// file and keys, and reads the file exported at start; the second run reads everything back.
void writeProject(const fs::path& project, const fs::path& exportFolder) {
  write(project / "game.json", R"({"gameId": 4711, "roomOrder": ["first"],
    "includedFiles": [{"file": "included/greeting.txt", "export": "folder", "folder": ")" +
                                   exportFolder.string() + R"("}]})");
  write(project / "included/greeting.txt", "hello from inside\r\n");
  write(project / "rooms/first.json", R"({"creationCode": {"file": "first.tsl"}})");
  write(project / "rooms/first.tsl", R"(
if (parameter_string(1) == "write") {
  f = file_text_open_write("DATA\notes.txt");
  file_text_write_string(f, "line one"); file_text_writeln(f); file_text_write_real(f, 2.5);
  file_text_close(f);
  ini_open("game.ini"); ini_write_real("Scores", "best", 42); ini_write_string("Player", "name", "Ann"); ini_close();
  registry_write_string("who", "Ann"); registry_write_real("runs", 1);
  b = file_bin_open("blob.bin", 1); file_bin_write_byte(b, 200); file_bin_close(b);
  g = file_text_open_read(")" + exportFolder.string() +
                                         R"(/GREETING.TXT");
  show_debug_message("included: " + file_text_read_string(g)); file_text_close(g);
} else {
  f = file_text_open_read("data/NOTES.txt");
  s = file_text_read_string(f); file_text_readln(f); x = file_text_read_real(f); file_text_close(f);
  show_debug_message(s + " / " + string(x));
  ini_open("GAME.INI");
  show_debug_message(string(ini_read_real("scores", "BEST", 0)) + " " + ini_read_string("player", "name", "?"));
  ini_close();
  show_debug_message(registry_read_string("who") + " " + string(registry_read_real("runs")));
  b = file_bin_open("blob.bin", 0); show_debug_message(string(file_bin_read_byte(b))); file_bin_close(b);
  show_debug_message("secure " + string(secure_mode));
  f = file_text_open_write("c:\away.txt");
}
show_debug_message(string(parameter_count()) + " " + filename_name(parameter_string(0)));
game_end();
)");
}

TEST(FilesGame, WrittenInOneRunAndReadInTheNext) {
  GameFolder game("files");
  // The folder exists as "Data", and the game opens it as "DATA\notes.txt" and "data/NOTES.txt".
  // Both must map to this folder, as the read of Data/notes.txt checks.
  fs::create_directory(game.dir.path / "Data");
  writeProject(game.dir.path / "project", game.dir.path / "out");

  // Everything after "--" goes to the game, so parameter_string(1) is "write" and
  // parameter_count() is 1.
  const auto first = runTessaly("run --headless --steps 5 " + game.dir / "project" + " -- write");
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_EQ(first.output, "included: hello from inside\n1 project\n");
  // file_text_writeln ends the line with \r\n, and the real is written with a leading space and
  // six decimals.
  EXPECT_EQ(game.read("Data/notes.txt"), "line one\r\n 2.500000");
  EXPECT_EQ(game.read("game.ini"), "[Scores]\r\nbest=42\r\n[Player]\r\nname=Ann\r\n");
  EXPECT_TRUE(fs::exists(game.dir.path / "config/tessaly/keys/current_user/software/tessaly/4711/.values"));
  // The file exported at the start is gone once the run ends.
  EXPECT_FALSE(fs::exists(game.dir.path / "out/greeting.txt"));  // removed at the end

  // No game parameter this time, so the else branch runs and parameter_count() prints 0.
  const auto second = runTessaly("run --headless --steps 5 --secure " + game.dir / "project");
  ASSERT_EQ(second.status, 0) << second.output;
  // The checks use find, since the secure-mode refusal message is printed in the same output.
  // string(2.5) prints 2.50, and the INI section and key names are read back in other cases.
  EXPECT_NE(second.output.find("line one / 2.50\n42 Ann\nAnn 1\n200\nsecure 1\n"), std::string::npos)
      << second.output;
  EXPECT_NE(second.output.find("In secure mode you cannot write file c:\\away.txt"), std::string::npos)
      << second.output;
  EXPECT_NE(second.output.find("0 project\n"), std::string::npos) << second.output;
  // The refused write leaves no file behind inside the working folder.
  EXPECT_FALSE(fs::exists(game.dir.path / "c:/away.txt"));
}

}  // namespace
