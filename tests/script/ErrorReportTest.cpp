/*
 * Tests how script errors are reported. ShowError logs to a file, shows a window, records the last
 * error and, when asked, aborts the game. ReportActionError prefixes the message with where the
 * failing action sits. ErrorLines formats the window's lines. Because the log goes to the current
 * directory, file tests switch into a temporary folder for their duration.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ScriptHarness.h"
#include "script/ErrorLines.h"

using tessaly::script::testing::Harness;
namespace fs = std::filesystem;

namespace {

// Runs in a scratch folder, since the log is written to the current directory.
struct InScratchFolder {
  // The folder to return to is saved before the switch. The destructor restores it before removing
  // the scratch folder, which cannot be deleted while it is still current.
  fs::path previous = fs::current_path();
  // The process id keeps parallel test processes from sharing one folder.
  fs::path folder = fs::temp_directory_path() / ("tessaly-errors-" + std::to_string(::getpid()));
  InScratchFolder() {
    fs::create_directories(folder);
    fs::current_path(folder);
  }
  ~InScratchFolder() {
    fs::current_path(previous);
    fs::remove_all(folder);
  }
  static std::string log() {
    // Binary mode keeps the CR LF pairs intact, so the comparison sees the exact bytes written.
    std::ifstream in("game_errors.log", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST(ErrorReport, LogWithoutDisplayAndTheFirstWriteReplacesTheOldLog) {
  InScratchFolder scratch;
  // Stale content that the first ShowError of the run must overwrite rather than append to.
  std::ofstream("game_errors.log") << "an earlier run";
  Harness h;
  h.rt.settings.displayErrors = false;
  h.rt.settings.writeErrors = true;
  tessaly::script::ShowError(h.rt, "first", false);
  tessaly::script::ShowError(h.rt, "second", false);
  // Each message is followed by CR LF three times.
  EXPECT_EQ(InScratchFolder::log(), "first\r\n\r\n\r\nsecond\r\n\r\n\r\n");
  EXPECT_TRUE(h.window.messages.empty());
  EXPECT_TRUE(h.rt.errors.errorOccurred);
  EXPECT_EQ(h.rt.errors.errorLast, "second");
  EXPECT_FALSE(h.rt.errors.aborting) << "the game goes on";
}

TEST(ErrorReport, AbortOnAllErrorsEndsTheGameAndLaterErrorsAreDropped) {
  InScratchFolder scratch;
  Harness h;
  h.rt.settings.abortOnError = true;
  tessaly::script::ShowError(h.rt, "bad", false);
  // Aborting also sets the next-room code to the abort value, which is how the game ends.
  EXPECT_TRUE(h.rt.errors.aborting);
  EXPECT_EQ(h.rt.nextRoomCode, tessaly::kNextRoomAbort);
  tessaly::script::ShowError(h.rt, "after", false);
  // Only "bad" reached the window, so once aborting, the later error was not shown.
  EXPECT_EQ(h.window.messages, std::vector<std::string>{"bad"});
}

TEST(ErrorReport, ActionErrorLayouts) {
  Harness h;
  // The fourth field shows as the action number one higher: 0 becomes "action number 1" and 1
  // becomes "action number 2". The boolean argument picks "FATAL ERROR" over "ERROR".
  h.rt.errorContext = {3, 0, 0, 0, "Step Event", "obj_player"};
  tessaly::script::ReportActionError(h.rt, "Unknown variable x", false);
  h.rt.errorContext = {tessaly::script::kTimeLineEventType, 25, 0, 1, "", "tl_intro"};
  tessaly::script::ReportActionError(h.rt, "oops", true);
  ASSERT_EQ(h.window.messages.size(), 2u);
  EXPECT_EQ(h.window.messages[0],
            "ERROR in\r\naction number 1\r\nof Step Event\r\nfor object obj_player:\r\n\r\nUnknown variable x");
  EXPECT_EQ(h.window.messages[1],
            "FATAL ERROR in\r\naction number 2\r\nat time step 25\r\nof time line tl_intro:\r\n\r\noops");
}

TEST(ErrorReport, WindowLinesKeepSeparatorsAndDropLineFeeds) {
  tessaly::script::ErrorLines lines;
  // Each add starts with an empty line and a 43-underscore rule. A CR LF in the text splits it
  // into lines and is not kept.
  lines.add("a\r\nb");
  lines.add("c");
  EXPECT_EQ(lines.lines(), (std::vector<std::string>{"", std::string(43, '_'), "a", "b", "", std::string(43, '_'), "c"}));
}

}  // namespace
