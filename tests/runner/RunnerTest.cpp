#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "../platform/ScratchFolder.h"
#include "base/CStream.h"
#include "format/GameFileWriter.h"
#include "runner/Runner.h"

using namespace tessaly;
using runner::ExitStatus;
using runner::GameEnd;
using runner::PrepareStage;
using runner::ShutdownStage;
using Messages = std::vector<std::string>;

namespace {

// Keeps every message in order, and only the last title set.
class RecordingMessageBox : public platform::MessageBox {
 public:
  void showMessage(std::string_view text) override { shown.emplace_back(text); }
  void setTitle(std::string_view text) override { title = text; }
  Messages shown;
  std::string title;
};

// Keeps what the loading window showed at each repaint: the label and the bar's width.
class RecordingView : public platform::LoadWindow {
 public:
  // A fixed 800 × 600 screen keeps the bar widths the runner computes repeatable.
  platform::ScreenSize screenSize() override { return {800, 600}; }
  void show(const platform::LoadWindowState& s) override { record(s); }
  void update(const platform::LoadWindowState& s) override { record(s); }
  void hide() override { frames.push_back("hidden"); }
  // Each frame is the label and the full bar's width, such as "Loading sounds 20"; a hide adds
  // "hidden".
  void record(const platform::LoadWindowState& s) {
    frames.push_back(s.labelText + " " + std::to_string(s.fullBar.bounds.width));
  }
  std::vector<std::string> frames;
};

// The smallest game that loads: id 4711, a two-byte library image and one entry in the room order.
// An empty image or room order fails a file load, as the failure cases show.
format::GameFile minimalGame() {
  format::GameFile g;
  g.gameId = 4711;
  g.libraryImage = {'M', 'Z'};
  g.roomOrder = {0};
  return g;
}

// 1000 filler bytes take the place of the runner part ahead of the appended game data.
base::Bytes executable(const base::Bytes& gameData) {
  return format::appendGameData(base::Bytes(1000, 0x90), gameData);
}

// Overwrites the 32-bit field at a byte offset in place, in host byte order.
void poke(base::Bytes& bytes, std::size_t at, std::int32_t value) {
  std::memcpy(bytes.data() + at, &value, 4);
}

// The game data starts at the first step, since the runner part is short.
constexpr std::size_t kData = format::kFirstGameOffset;
// Payload offsets with no filler and empty chunks: filler count, reserved, id, GUID, then the
// first chunks are eight bytes each (version and a count of 0).
constexpr std::size_t kExtensionsChunk = 4 + 4 + 4 + 16;
// Extensions, triggers and constants come first, 8 bytes each when empty, so the sounds chunk
// starts at 28 + 3 × 8 = 52.
constexpr std::size_t kSoundsChunk = kExtensionsChunk + 3 * 8;

// Writes a normal payload, changes the version word at `at`, and wraps the result as game data, so
// only that one chunk fails its version check.
base::Bytes withPayloadVersion(std::size_t at, std::int32_t version) {
  format::GameFile g = minimalGame();
  base::Bytes payload = format::writeResourcePayload(g);
  poke(payload, at, version);
  return executable(format::writeGameDataWithPayload(g, payload, 1));
}

struct Harness {
  ScratchFolder scratch;
  RecordingMessageBox messages;
  RecordingView view;
  std::ostringstream diagnostics;
  // Extracted files go to scratch/tmp, which the constructor creates before any run.
  runner::Runner runner{{messages, (scratch / "tmp").string(), &view, &diagnostics}};
  std::vector<std::string> ran;  // the work of the steps, in the order it ran

  Harness() {
    std::filesystem::create_directories(scratch / "tmp");
    // Replaces steps 1 to size − 2 with recorders named by their index; the first and the last
    // steps keep their own work.
    for (std::size_t i = 1; i < runner::kPrepareSteps.size() - 1; ++i) {
      const auto stage = runner::kPrepareSteps[i].stage;
      runner.setPrepareWork(stage, [this, i](runner::LoadedGame&) {
        ran.push_back("prepare " + std::to_string(i));
        return true;
      });
    }
    // Every shutdown stage records its index instead of doing its work.
    for (std::size_t i = 0; i < runner::kShutdownStageCount; ++i)
      runner.setShutdownWork(static_cast<ShutdownStage>(i), [this, i](runner::LoadedGame&) {
        ran.push_back("shutdown " + std::to_string(i));
      });
  }

  // The file is always written as mygame.exe, and the first test expects the title "mygame" from
  // it.
  ExitStatus run(const base::Bytes& file, GameEnd end = GameEnd::Normal) {
    return runner.LoadAndRun(scratch.write("mygame.exe", std::string(file.begin(), file.end())),
                             [this, end](runner::LoadedGame&) {
                               ran.push_back("game");
                               return end;
                             });
  }
};

}  // namespace

TEST(Runner, ReadsPreparesRunsAndShutsDownInOrder) {
  Harness h;
  format::GameFile game = minimalGame();
  game.debugMode = true;
  std::int32_t seenId = 0;
  const ExitStatus status = h.runner.LoadAndRun(h.scratch.write("mygame.exe",
                                                                [&] {
                                                                  const base::Bytes b =
                                                                      executable(format::writeGameData(game));
                                                                  return std::string(b.begin(), b.end());
                                                                }()),
                                                [&](runner::LoadedGame& loaded) {
                                                  seenId = loaded.file.gameId;
                                                  return GameEnd::Normal;
                                                });
  EXPECT_EQ(status, ExitStatus::Ended);
  EXPECT_EQ(seenId, 4711);
  EXPECT_TRUE(h.messages.shown.empty());
  EXPECT_EQ(h.messages.title, "mygame");
  EXPECT_TRUE(h.runner.loadForm()->state().labelVisible) << "a debugging game shows its progress texts";

  // One frame per loading or preparing step. The number is the bar width, which only grows and
  // reaches 284 with Ready.
  const std::vector<std::string> expectedFrames = {"Loading 0",
                                                   "Loading extension packages 0",
                                                   "Loading triggers 14",
                                                   "Loading constants 17",
                                                   "Loading sounds 20",
                                                   "Loading sprites 28",
                                                   "Loading backgrounds 65",
                                                   "Loading paths 85",
                                                   "Loading scripts 91",
                                                   "Loading fonts 97",
                                                   "Loading time lines 102",
                                                   "Loading objects 108",
                                                   "Loading rooms 114",
                                                   "Loading included files 122",
                                                   "Loading help 128",
                                                   "Loading library init code 133",
                                                   "Loading room order 139",
                                                   "Extracting included files 142",
                                                   "Preparing extension pacakges 156",
                                                   "Preparing constants 170",
                                                   "Preparing triggers 173",
                                                   "Compiling scripts 176",
                                                   "Compiling time line actions 199",
                                                   "Compiling object actions 204",
                                                   "Preparing sounds 227",
                                                   "Preparing graphics 256",
                                                   "Ready 284",
                                                   "hidden"};
  EXPECT_EQ(h.view.frames, expectedFrames);
  // Prepare steps 1 to 10 ran, then the three shutdown stages in enum order.
  EXPECT_EQ(h.ran, (std::vector<std::string>{"prepare 1", "prepare 2", "prepare 3", "prepare 4", "prepare 5",
                                             "prepare 6", "prepare 7", "prepare 8", "prepare 9", "prepare 10",
                                             "shutdown 0", "shutdown 1", "shutdown 2"}));

  // The library image is written to the temp folder under its default name and recorded in the
  // loaded game.
  const auto library = h.scratch / "tmp" / "D3DX8.dll";
  EXPECT_EQ(h.runner.game().libraryPath, library);
  std::ifstream in(library, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "MZ");
}

TEST(Runner, EveryLoadFailureShowsItsMessagesAndRunsNothing) {
  const std::string corrupted = "Failed to load the game data. File seems corrupted.";
  const std::string resources = "Error: Error in resource data.";
  const std::string notGame = "Error: Not a valid game file.";
  const std::string d3dx = "Error: Failed to initialize D3DX.";
  const base::Bytes good = executable(format::writeGameData(minimalGame()));
  auto patched = [&](std::size_t at, std::int32_t value) {
    base::Bytes b = good;
    poke(b, at, value);
    return b;
  };
  auto gameWith = [](auto change) {
    format::GameFile g = minimalGame();
    change(g);
    return executable(format::writeGameData(g));
  };
  struct Case {
    const char* name;
    base::Bytes file;
    Messages expected;
    std::string lastFrame;  // what the loading window showed last; empty when it never showed
  };
  // Header and container failures come before the loading window shows, so their last frame is
  // empty. Library failures come after the first frame, and chunk failures leave that chunk's
  // label as the last frame.
  const Case cases[] = {
      {"short file", base::Bytes(131071, 0), {notGame}, ""},
      {"no magic at any step", base::Bytes(140000, 0), {notGame}, ""},
      {"file ends inside the word at a step", base::Bytes(131074, 0), {corrupted}, ""},
      {"wrong version", patched(kData + 4, 12692), {"Error: Wrong version number."}, ""},
      {"settings version", patched(kData + 12, 799), {resources}, ""},
      {"settings block does not inflate", patched(kData + 20, 0), {corrupted}, ""},
      {"empty library", gameWith([](auto& g) { g.libraryImage.clear(); }), {d3dx}, "Loading 0"},
      {"library name leaves the folder",
       gameWith([](auto& g) { g.libraryName = "../D3DX8.dll"; }),
       {d3dx},
       "Loading 0"},
      {"extension chunk version",
       withPayloadVersion(kExtensionsChunk, 699),
       {"Error in loading extension packages.", resources},
       "Loading extension packages 0"},
      {"sounds chunk version", withPayloadVersion(kSoundsChunk, 799), {resources}, "Loading sounds 20"},
      {"room order without rooms",
       gameWith([](auto& g) { g.roomOrder.clear(); }),
       {resources},
       "Loading room order 139"},
      {"truncated", base::Bytes(good.begin(), good.end() - 10), {corrupted}, "Loading 0"},
  };
  for (const Case& c : cases) {
    Harness h;
    EXPECT_EQ(h.run(c.file), ExitStatus::NotLoaded) << c.name;
    // An extension chunk failure shows its own message, followed by the general resource message.
    EXPECT_EQ(h.messages.shown, c.expected) << c.name;
    EXPECT_EQ(h.view.frames.empty() ? "" : h.view.frames.back(), c.lastFrame) << c.name;
    // After a failed load, no step work runs and neither does the game.
    EXPECT_TRUE(h.ran.empty()) << c.name;
  }
}

TEST(Runner, TechnicalDetailGoesToTheDiagnostics) {
  Harness h;
  h.run(withPayloadVersion(kSoundsChunk, 799));
  // The message box shows only the general resource text, while the bad version 799 goes to the
  // diagnostics stream.
  EXPECT_NE(h.diagnostics.str().find("799"), std::string::npos) << h.diagnostics.str();
}

TEST(Runner, UnreadableFileCannotBeRead) {
  Harness h;
  for (const auto& path : {h.scratch / "missing.exe", h.scratch.path()}) {
    h.messages.shown.clear();
    // A missing file and a folder both fail to read. The empty game callback is never called.
    EXPECT_EQ(h.runner.LoadAndRun(path, {}), ExitStatus::NotLoaded);
    EXPECT_EQ(h.messages.shown, Messages{"Error: Cannot read the game file."}) << path;
  }
}

TEST(Runner, LibraryReplacesAFileOfTheSameName) {
  Harness h;
  h.scratch.write("tmp/D3DX8.dll", "an older and longer library");
  EXPECT_EQ(h.run(executable(format::writeGameData(minimalGame()))), ExitStatus::Ended);
  // Two bytes, the size of "MZ": the older, longer file is replaced, not overwritten only in its
  // first bytes.
  EXPECT_EQ(std::filesystem::file_size(h.scratch / "tmp" / "D3DX8.dll"), 2u);
}

TEST(Runner, AFailingStepShowsItsMessageAndStopsThePreparation) {
  struct Case {
    PrepareStage stage;
    Messages expected;
  };
  const Case cases[] = {
      {PrepareStage::PrepareExtensions, {"Failed to prepare extension packages."}},
      {PrepareStage::DefineConstants, {"Failed to define the constants."}},
      {PrepareStage::PrepareTriggers, {"Failed to prepare triggers."}},
      {PrepareStage::CompileScripts, {"Failed to compile the scripts."}},
      {PrepareStage::CompileTimeLineActions, {"Failed to compile the actions in the time lines."}},
      {PrepareStage::CompileObjectActions, {"Failed to compile the actions in the objects."}},
      {PrepareStage::PrepareGraphics, {}},
  };
  const base::Bytes file = executable(format::writeGameData(minimalGame()));
  for (const Case& c : cases) {
    Harness h;
    // Stage values double as indices into kPrepareSteps, so the steps before the failing stage are
    // the recorders 1 to index − 1.
    const auto index = static_cast<std::size_t>(c.stage);
    h.runner.setPrepareWork(c.stage, [&](runner::LoadedGame&) {
      h.ran.push_back("fails " + std::to_string(index));
      return false;
    });
    EXPECT_EQ(h.run(file), ExitStatus::NotLoaded);
    EXPECT_EQ(h.messages.shown, c.expected) << index;
    std::vector<std::string> expectedRun;
    for (std::size_t i = 1; i < index; ++i) expectedRun.push_back("prepare " + std::to_string(i));
    expectedRun.push_back("fails " + std::to_string(index));
    // Graphics start-up failing closes the sound system the step before opened.
    if (c.stage == PrepareStage::PrepareGraphics) expectedRun.push_back("shutdown 1");
    // No other shutdown stage runs after a failed preparation, and a failing graphics step shows
    // no message.
    EXPECT_EQ(h.ran, expectedRun) << index;
  }
}

TEST(Runner, ExceptionsAreReportedAndDecideTheExitStatus) {
  const base::Bytes file = executable(format::writeGameData(minimalGame()));
  const Messages unexpected = {"Unexpected error occured when running the game."};
  {
    Harness h;
    h.runner.setPrepareWork(PrepareStage::CompileScripts,
                            [](runner::LoadedGame&) -> bool { throw std::runtime_error("compiler broke"); });
    EXPECT_EQ(h.run(file), ExitStatus::NotLoaded);
    EXPECT_EQ(h.messages.shown, unexpected);
    EXPECT_NE(h.diagnostics.str().find("compiler broke"), std::string::npos);
  }
  {
    Harness h;
    // An exception from the game itself, here not a std::exception, gives FatalError and skips
    // every shutdown step.
    EXPECT_EQ(h.runner.LoadAndRun(h.scratch.write("g.exe", std::string(file.begin(), file.end())),
                                  [](runner::LoadedGame&) -> GameEnd { throw 42; }),
              ExitStatus::FatalError);
    EXPECT_EQ(h.messages.shown, unexpected);
    EXPECT_EQ(h.ran.back(), "prepare 10") << "no shutdown steps after an unexpected error";
  }
  {
    Harness h;
    // A game ending with GameEnd::FatalError returns normally: no message is shown, and all
    // shutdown steps run.
    EXPECT_EQ(h.run(file, GameEnd::FatalError), ExitStatus::FatalError);
    EXPECT_TRUE(h.messages.shown.empty());
    EXPECT_EQ(h.ran.back(), "shutdown 2") << "a game ended by a fatal error was run";
  }
}

TEST(Runner, HeadlessMessagesGoToTheDiagnosticsAndNoWindowShows) {
  Harness h;
  h.runner.setHeadless(true);
  // Headless, the load failure goes to the diagnostics as one line ending in a newline, and
  // neither run shows a frame.
  EXPECT_EQ(h.run(base::Bytes(10, 0)), ExitStatus::NotLoaded);
  EXPECT_EQ(h.run(executable(format::writeGameData(minimalGame()))), ExitStatus::Ended);
  EXPECT_TRUE(h.messages.shown.empty());
  EXPECT_EQ(h.diagnostics.str(), "Error: Not a valid game file.\n");
  EXPECT_TRUE(h.view.frames.empty());
}

TEST(Runner, GameBuiltInMemorySkipsTheContainerButIsPrepared) {
  Harness h;
  format::GameFile game = minimalGame();
  // A built game has no library image. Unlike a file load, that is not an error, and nothing is
  // written to the temp folder.
  game.libraryImage.clear();
  const ExitStatus status =
      h.runner.LoadAndRun(runner::BuiltGame{game, "project"}, [&](runner::LoadedGame& loaded) {
        h.ran.push_back("game " + loaded.title);
        return GameEnd::Normal;
      });
  EXPECT_EQ(status, ExitStatus::Ended);
  EXPECT_TRUE(h.messages.shown.empty());
  EXPECT_EQ(h.messages.title, "project");
  EXPECT_EQ(h.view.frames.front(), "Loading 0");
  EXPECT_EQ(h.view.frames.back(), "hidden");
  // All ten prepare steps still run before the game.
  EXPECT_EQ(h.ran.at(9), "prepare 10");
  EXPECT_EQ(h.ran.at(10), "game project");
  EXPECT_FALSE(std::filesystem::exists(h.scratch / "tmp" / "D3DX8.dll"));
}
