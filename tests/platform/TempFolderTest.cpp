/*
 * Tests platform::TempFolder, which picks a base folder, creates a randomly numbered qx_ttt_
 * folder beneath it, hands out file names inside it and removes it when destroyed. Each test
 * builds options from a Fixture whose executable, system and current folders sit in a scratch
 * folder. The Fixture's environment is a map read through a callback, so no real environment
 * variable or system path is touched. Failures are seen through a message box that records its
 * texts, and the seed in the options makes the drawn numbers repeat.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "ScratchFolder.h"
#include "platform/TempFolder.h"

using namespace tessaly;
namespace fs = std::filesystem;

namespace {

class RecordingMessageBox : public platform::MessageBox {
 public:
  void showMessage(std::string_view text) override { shown.emplace_back(text); }
  std::vector<std::string> shown;
};

struct Fixture {
  ScratchFolder scratch;
  std::map<std::string, std::string> environment;
  RecordingMessageBox messages;

  Fixture() {
    fs::create_directories(scratch / "exe");
    fs::create_directories(scratch / "sys");
    fs::create_directories(scratch / "cwd");
  }

  platform::TempFolderOptions options(std::uint32_t seed = 7) {
    platform::TempFolderOptions o;
    o.executableFolder = scratch / "exe";
    // Unset names answer nullptr; a set name answers a pointer into the map, which stays valid
    // while the fixture lives.
    o.environment = [this](const char* name) -> const char* {
      auto it = environment.find(name);
      return it == environment.end() ? nullptr : it->second.c_str();
    };
    o.systemFolder = scratch / "sys";
    o.currentFolder = scratch / "cwd";
    o.seed = seed;
    return o;
  }
};

bool isTempName(const std::string& path, const fs::path& base) {
  // After the base come exactly one separator, the qx_ttt_ prefix and one to five digits.
  static const std::regex name("/qx_ttt_([0-9]{1,5})");
  const std::string prefix = base.string();
  // regex_match needs the whole remainder to match, so a deeper path or extra characters fail.
  return path.starts_with(prefix) && std::regex_match(path.substr(prefix.size()), name);
}

}  // namespace

TEST(TempFolder, BaseComesFromTempdirTxtThenTheEnvironmentThenTheSystemFolder) {
  // Names are relative to the scratch folder; "sys" is the system folder.
  struct Case {
    const char* name;
    std::optional<std::string> tempdirTxt;  // the first line of the file names this base
    std::map<std::string, std::string> environment;
    std::string expectedBase;
  };
  const std::string tooLong(256, 'x');
  const Case cases[] = {
      {"first line of tempdir.txt", "listed", {{"TMPDIR", "env"}}, "listed"},
      {"TMPDIR", std::nullopt, {{"TMPDIR", "env"}, {"temp", "t"}}, "env"},
      {"then temp", std::nullopt, {{"temp", "t"}, {"tmp", "u"}}, "t"},
      {"a value over 255 characters is unset", std::nullopt, {{"temp", tooLong}, {"tmp", "u"}}, "u"},
      {"empty is unset", std::nullopt, {{"TMPDIR", ""}}, "sys"},
      {"nothing set", std::nullopt, {}, "sys"},
      {"missing parents are created", "deep/er/still", {}, "deep/er/still"},
  };
  for (const Case& c : cases) {
    Fixture f;
    if (c.tempdirTxt)
      f.scratch.write("exe/tempdir.txt", (f.scratch / *c.tempdirTxt).string() + "\r\nignored\n");
    for (const auto& [name, value] : c.environment)
      f.environment[name] = value.empty() || value.size() > 255 ? value : (f.scratch / value).string();
    platform::TempFolder temp(f.options(), f.messages);
    EXPECT_TRUE(temp.created()) << c.name;
    EXPECT_TRUE(isTempName(temp.path(), f.scratch / c.expectedBase)) << c.name << ": " << temp.path();
    EXPECT_TRUE(fs::is_directory(temp.path())) << c.name;
    EXPECT_TRUE(f.messages.shown.empty()) << c.name;
  }
}

TEST(TempFolder, FallsBackToTheSystemFolderThenTheCurrentFolderThenReports) {
  Fixture f;
  // A regular file in the way makes any folder below it impossible, whoever runs the test.
  const fs::path blocked = f.scratch.write("blocked", "");
  // TMPDIR fails, so the first TempFolder falls back to the system folder.
  f.environment["TMPDIR"] = (blocked / "base").string();
  {
    platform::TempFolder temp(f.options(), f.messages);
    EXPECT_TRUE(isTempName(temp.path(), f.scratch / "sys")) << temp.path();
  }
  auto options = f.options();
  options.systemFolder = blocked / "sys";
  {
    platform::TempFolder temp(options, f.messages);
    EXPECT_TRUE(isTempName(temp.path(), f.scratch / "cwd")) << temp.path();
  }
  options.currentFolder = blocked / "cwd";
  {
    platform::TempFolder temp(options, f.messages);
    EXPECT_FALSE(temp.created());
    EXPECT_FALSE(fs::exists(temp.path()));
  }
  // Only the last fallback failing shows a message, once; the earlier fallbacks were silent.
  EXPECT_EQ(f.messages.shown,
            std::vector<std::string>{
                "Failed to create temp dir. This can cause serious problems with sounds, etc."});
}

TEST(TempFolder, DrawsAgainWhileTheNameIsTaken) {
  Fixture f;
  f.environment["TMPDIR"] = (f.scratch / "base").string();
  std::string first;
  {
    // Seed 42 draws the same first name each time. This first folder is removed when temp goes out
    // of scope.
    platform::TempFolder temp(f.options(42), f.messages);
    first = temp.path();
  }
  EXPECT_FALSE(fs::exists(first));
  // Recreating that name as another owner's folder forces the second TempFolder to draw again, and
  // its removal must leave that folder alone.
  fs::create_directories(fs::path(first) / "someone-elses");
  platform::TempFolder temp(f.options(42), f.messages);
  EXPECT_NE(temp.path(), first);
  EXPECT_TRUE(isTempName(temp.path(), f.scratch / "base"));
  EXPECT_TRUE(fs::exists(fs::path(first) / "someone-elses"));
}

TEST(TempFolder, RemovalTakesEverythingInsideButFollowsNoLink) {
  Fixture f;
  const fs::path outside = f.scratch / "outside";
  fs::create_directories(outside);
  f.scratch.write("outside/keep.txt", "x");
  std::string path;
  {
    platform::TempFolder temp(f.options(), f.messages);
    path = temp.path();
    fs::create_directories(fs::path(path) / "a/b");
    std::ofstream(fs::path(path) / "a/b/file.bin") << "data";
    std::ofstream(fs::path(path) / "top.txt") << "data";
    // Links to a folder and to a file outside: removal must delete the links, not what they point
    // to.
    fs::create_directory_symlink(outside, fs::path(path) / "a/link");
    fs::create_symlink(outside / "keep.txt", fs::path(path) / "filelink");
  }
  // symlink_status does not follow links, so even a link left behind at the path would count as
  // existing.
  EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
  EXPECT_TRUE(fs::exists(outside / "keep.txt"));
}

TEST(TempFolder, UniqueFileNamesLieInsideAndAvoidExistingFiles) {
  Fixture f;
  std::string firstName;
  {
    platform::TempFolder temp(f.options(5), f.messages);
    // A name is "a" plus one to five digits plus the extension, directly in the folder, and the
    // file itself is not created.
    firstName = temp.UniqueTempFileName(".wav");
    const std::string folder = temp.path() + "/a";
    ASSERT_TRUE(firstName.starts_with(folder)) << firstName;
    EXPECT_TRUE(std::regex_match(firstName.substr(folder.size()), std::regex("[0-9]{1,5}\\.wav")));
    EXPECT_FALSE(fs::exists(firstName));
  }
  // The same seed makes the same draws: with that file already there, the next draw is taken.
  platform::TempFolder temp(f.options(5), f.messages);
  // The same seed gives the same first draw, so this file sits exactly where the first name would
  // go.
  const fs::path taken = fs::path(temp.path()) / fs::path(firstName).filename();
  std::ofstream(taken) << "x";
  const std::string name = temp.UniqueTempFileName(".wav");
  EXPECT_NE(fs::path(name), taken);
  EXPECT_FALSE(fs::exists(name));
}
