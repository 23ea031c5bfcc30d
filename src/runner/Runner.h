#pragma once
#include <array>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "format/GameFileReader.h"
#include "platform/LoadWindow.h"
#include "platform/MessageBox.h"
#include "platform/StderrMessageBox.h"
#include "runner/ExitStatus.h"
#include "runner/LoadedGame.h"
#include "runner/PrepareSteps.h"
#include "runner/TLoadForm.h"

namespace tessaly::runner {

// A game built in memory (from a project folder or a .tsl file): no container to read.
struct BuiltGame {
  format::GameFile file;
  std::string title;
};

// An executable (or any file) with the game data appended, or a game built in memory.
using GameSource = std::variant<std::filesystem::path, BuiltGame>;

using PrepareWork = std::function<bool(LoadedGame&)>;
using ShutdownWork = std::function<void(LoadedGame&)>;
// Runs the game until it ends; the main loop lives with the caller.
using RunGameFn = std::function<GameEnd(LoadedGame&)>;

// What the runner uses of the platform. Everything referred to must outlive the runner.
struct RunnerServices {
  platform::MessageBox& messages;
  std::string tempFolder;
  platform::LoadWindow* loadWindow = nullptr;  // none: the loading window is never drawn
  std::ostream* diagnostics = &std::cerr;      // technical detail of failures, headless messages
};

// Loads a game, prepares it, hands it to the game run and shuts down. Every failure is shown as a
// plain message box (the system's own texts) and its technical detail goes to the diagnostics.
class Runner {
 public:
  explicit Runner(RunnerServices services);
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Headless: message boxes go to the diagnostics stream and the loading window is never drawn.
  void setHeadless(bool headless) { headless_ = headless; }
  bool headless() const { return headless_; }

  // Subsystems plug their work into the steps here; a step without work succeeds. The priority
  // and "Ready" steps come with theirs.
  void setPrepareWork(PrepareStage stage, PrepareWork work);
  void setShutdownWork(ShutdownStage stage, ShutdownWork work);

  // Reads, prepares and runs the game; when the game was run, the shutdown steps follow.
  // Exceptions escaping preparation or the run are reported, never passed on.
  ExitStatus LoadAndRun(GameSource source, const RunGameFn& runGame);

  // The parts of LoadAndRun; false after a failure was shown.
  bool ReadGameFile(const std::filesystem::path& file);
  void LoadGame(BuiltGame game);
  bool PrepareGame();
  void ReleaseRuntime();

  LoadedGame& game() { return game_; }
  const TLoadForm* loadForm() const { return loadForm_ ? &*loadForm_ : nullptr; }

 private:
  platform::MessageBox& messages();
  void logDetail(std::string_view detail);
  bool fail(std::string_view message, std::string_view detail = {});
  bool fail(format::LoadFailure failure, std::string_view detail = {});
  bool readContainer(const std::filesystem::path& file);
  void start(std::string title);
  void showLoadForm();
  void setProgress(int percent, std::string_view text);
  void reportUnexpected(std::exception_ptr error);

  RunnerServices services_;
  platform::StderrMessageBox headlessMessages_;
  bool headless_ = false;
  std::array<PrepareWork, kPrepareSteps.size()> prepareWork_;
  std::array<ShutdownWork, kShutdownStageCount> shutdownWork_;
  LoadedGame game_;
  std::optional<TLoadForm> loadForm_;
};

}  // namespace tessaly::runner
