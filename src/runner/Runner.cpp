/*
 * Drives a game from its source to an exit status. ReadGameFile maps the file, finds the appended
 * data, reads the header, shows the loading window, writes the library block and reads the
 * resources with progress; LoadGame takes a game built in memory. PrepareGame then runs each
 * step's registered work in kPrepareSteps order, and ReleaseRuntime runs the shutdown work. Each
 * failure goes through fail, which logs the detail and shows the message, either on the
 * diagnostics stream when headless or in the real message box.
 */
#include "runner/Runner.h"


#include "base/StreamError.h"
#include "platform/MappedFile.h"
#include "platform/ProcessPriority.h"
#include "runner/GameLibrary.h"

namespace tessaly::runner {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCannotRead = "Error: Cannot read the game file.";
constexpr std::string_view kLibraryFailed = "Error: Failed to initialize D3DX.";
constexpr std::string_view kCorrupted = "Failed to load the game data. File seems corrupted.";
// "occured": the system's own spelling, kept on purpose.
constexpr std::string_view kUnexpected = "Unexpected error occured when running the game.";

// The search reads a word at every 512-byte step up to the end of the file, so a file ending less
// than four bytes after a step fails that read (a corrupted file) rather than the search itself.
bool lastStepCutShort(std::size_t size) {
  // A file shorter than the first offset never had a step read, so it counts as not a game file
  // rather than as cut short.
  return size >= format::kFirstGameOffset && (size - format::kFirstGameOffset) % format::kGameOffsetStep < 4;
}

}  // namespace

// The two built-in steps. setPrepareWork assigns by index, so a subsystem may replace either of
// them.
Runner::Runner(RunnerServices services) : services_(services), headlessMessages_(*services.diagnostics) {
  setPrepareWork(PrepareStage::ApplyPriority, [](LoadedGame& game) {
    platform::applyPriority(game.file.settings.priority);
    return true;
  });
  setPrepareWork(PrepareStage::Ready, [this](LoadedGame&) {
    if (loadForm_) loadForm_->HideLoadForm();
    return true;
  });
}

void Runner::setPrepareWork(PrepareStage stage, PrepareWork work) {
  prepareWork_[static_cast<std::size_t>(stage)] = std::move(work);
}

void Runner::setShutdownWork(ShutdownStage stage, ShutdownWork work) {
  shutdownWork_[static_cast<std::size_t>(stage)] = std::move(work);
}

// headless_ is read on each call, so setHeadless affects every later message.
platform::MessageBox& Runner::messages() {
  return headless_ ? headlessMessages_ : services_.messages;
}

void Runner::logDetail(std::string_view detail) {
  if (!detail.empty()) *services_.diagnostics << "tessaly: " << detail << '\n' << std::flush;
}

// Always returns false, so callers can write `return fail(...)`.
bool Runner::fail(std::string_view message, std::string_view detail) {
  logDetail(detail);
  messages().showMessage(message);
  return false;
}

bool Runner::fail(format::LoadFailure failure, std::string_view detail) {
  logDetail(detail);
  for (std::string_view line : format::loadFailureMessages(failure)) messages().showMessage(line);
  return false;
}

void Runner::start(std::string title) {
  game_.title = std::move(title);
  messages().setTitle(game_.title);
}

void Runner::showLoadForm() {
  // When headless, the form gets no view: it keeps its geometry but draws nothing. emplace
  // replaces any earlier form.
  loadForm_.emplace(headless_ ? nullptr : services_.loadWindow);
  // The progress texts are a debugging aid: only a game started for debugging shows them.
  loadForm_->ShowLoadForm(game_.file.settings, game_.file.debugMode);
}

void Runner::setProgress(int percent, std::string_view text) {
  if (loadForm_) loadForm_->SetProgress(percent, text);
}

// game_ is reset so nothing from an earlier load survives. The title is the stem, so "game.exe"
// becomes "game".
bool Runner::ReadGameFile(const fs::path& file) {
  game_ = LoadedGame{};
  start(file.stem().string());
  // Any exception from reading is shown as a corrupted file, including the StreamError thrown in
  // readContainer.
  try {
    return readContainer(file);
  } catch (const std::exception& e) {
    return fail(kCorrupted, e.what());
  } catch (...) {
    return fail(kCorrupted);
  }
}

bool Runner::readContainer(const fs::path& file) {
  const std::optional<platform::MappedFile> image = platform::MappedFile::open(file);
  if (!image) return fail(kCannotRead, "cannot read " + file.string());

  const std::optional<std::size_t> offset = format::findGameData(image->bytes());
  if (!offset) {
    // A search that failed only because the last step was cut short is thrown, so it is reported
    // as corrupted rather than as not a game file.
    if (lastStepCutShort(image->bytes().size()))
      throw base::StreamError("game data search ran past the end", image->bytes().size());
    return fail(format::LoadFailure::NotAGameFile);
  }
  // Reading starts four bytes past the offset the search returned.
  const base::ByteView data = image->bytes().subspan(*offset + 4);
  // The data is copied into owned bytes, so the stream does not depend on the mapping, which is
  // closed when this function returns.
  base::CStream s(base::Bytes(data.begin(), data.end()));
  if (auto failure = format::GameFileReader::readHeader(s, game_.file); failure != format::LoadFailure::None)
    return fail(failure);
  // Shown only after the header, since the form reads the settings from game_.file.
  showLoadForm();

  format::GameFileReader::readLibrary(s, game_.file);
  std::optional<fs::path> library =
      installGameLibrary(services_.tempFolder, game_.file.libraryName, game_.file.libraryImage);
  if (!library)
    return fail(kLibraryFailed, "cannot write the library block \"" + game_.file.libraryName + "\"");
  game_.libraryPath = *library;
  // Frees the block's memory; the path in libraryPath is kept.
  game_.file.libraryImage = {};  // lives on as the file

  std::string detail;
  const format::LoadFailure failure = format::GameFileReader::readResources(
      s, game_.file, [this](int percent, std::string_view text) { setProgress(percent, text); }, &detail);
  // fail returns false, so a failure makes the whole expression false.
  return failure == format::LoadFailure::None || fail(failure, detail);
}

void Runner::LoadGame(BuiltGame game) {
  game_ = LoadedGame{std::move(game.file), {}, {}};
  start(std::move(game.title));
  showLoadForm();
}

bool Runner::PrepareGame() {
  for (const PrepareStep& step : kPrepareSteps) {
    // Progress is shown before the step's work runs, so the label names the step in progress.
    if (step.percent) setProgress(*step.percent, step.text);
    const PrepareWork& work = prepareWork_[static_cast<std::size_t>(step.stage)];
    if (!work || work(game_)) continue;
    // Only a failure in PrepareGraphics runs the CloseSound shutdown work before returning.
    if (step.stage == PrepareStage::PrepareGraphics) {
      if (const ShutdownWork& closeSound = shutdownWork_[static_cast<std::size_t>(ShutdownStage::CloseSound)])
        closeSound(game_);
    }
    if (!step.failureMessage.empty()) messages().showMessage(step.failureMessage);
    return false;
  }
  return true;
}

void Runner::ReleaseRuntime() {
  // Runs in ShutdownStage order, and empty slots are skipped.
  for (const ShutdownWork& work : shutdownWork_)
    if (work) work(game_);
}

void Runner::reportUnexpected(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    fail(kUnexpected, e.what());
  } catch (...) {
    fail(kUnexpected);
  }
}

// Only reading a file can fail to load; a built game always goes on to preparation.
ExitStatus Runner::LoadAndRun(GameSource source, const RunGameFn& runGame) {
  if (auto* built = std::get_if<BuiltGame>(&source))
    LoadGame(std::move(*built));
  else if (!ReadGameFile(std::get<fs::path>(source)))
    return ExitStatus::NotLoaded;

  try {
    if (!PrepareGame()) return ExitStatus::NotLoaded;
  } catch (...) {
    reportUnexpected(std::current_exception());
    return ExitStatus::NotLoaded;
  }

  GameEnd end = GameEnd::Normal;
  try {
    // Without a run function the game counts as having ended normally.
    if (runGame) end = runGame(game_);
  } catch (...) {
    // As after any failure, the shutdown steps are skipped: the process ends right after.
    reportUnexpected(std::current_exception());
    return ExitStatus::FatalError;
  }
  // Reached after both normal and fatal GameEnd results, so the shutdown steps run in either case.
  ReleaseRuntime();
  return end == GameEnd::Normal ? ExitStatus::Ended : ExitStatus::FatalError;
}

}  // namespace tessaly::runner
