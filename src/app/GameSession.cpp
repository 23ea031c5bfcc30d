/*
 * Runs one game for `tessaly run`. playGame first turns the run options into the main loop's
 * RunControl, then builds the runtime, wires the platform services into its session, and gives the
 * runner one callback per preparation and shutdown stage. The runner loads the game and runs those
 * stages around the final callback, which runs the main loop; its result becomes the exit status.
 * Headless runs swap the message box and the error window for versions that write to stderr.
 */
#include "app/GameSession.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "functions/GeneralState.h"
#include "graphics/Device.h"
#include "platform/AudioDevice.h"
#include "platform/ButtonDialog.h"
#include "platform/Joystick.h"
#include "platform/Keyboard.h"
#include "platform/TempFolder.h"
#include "platform/Window.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlLoadWindow.h"
#include "platform/sdl/SdlMessageBox.h"
#include "runtime/Runtime.h"
#include "runtime/Subsystems.h"
#include "script/DialogErrorWindow.h"
#include "script/StderrErrorWindow.h"
#include "world/MainLoop.h"

namespace tessaly::app {

namespace {

// Throws std::runtime_error when the input recording cannot be read.
world::RunControl runControl(const RunOptions& options) {
  world::RunControl control;
  control.headless = options.headless;
  control.stepLimit = options.steps;
  for (const ScreenshotRequest& shot : options.screenshots) control.screenshots.push_back({shot.step, shot.file});
  // A missing or malformed recording fails here, before anything is loaded, with the file name put
  // before the reader's message.
  if (!options.inputFile.empty()) {
    std::ifstream in(options.inputFile);
    if (!in) throw std::runtime_error("cannot read the input recording " + options.inputFile);
    try {
      control.replay = world::readInputRecording(in);
    } catch (const std::runtime_error& e) {
      throw std::runtime_error(options.inputFile + ": " + e.what());
    }
  }
  control.recordFile = options.recordFile;
  control.framesDir = options.framesDir;
  // The folder is created now, parents included, and a failure stops the run before the game
  // loads.
  if (!control.framesDir.empty()) {
    std::error_code failed;
    std::filesystem::create_directories(control.framesDir, failed);
    if (failed) throw std::runtime_error("cannot make the frames folder " + control.framesDir);
  }
  // Opening the recording file once for writing creates or empties it, so an unwritable path is
  // reported before the game loads.
  if (!control.recordFile.empty() && !std::ofstream(control.recordFile))
    throw std::runtime_error("cannot write the input recording " + control.recordFile);
  return control;
}

// The platform's services for the run: SDL for the window, input, dialogs and clipboard, OpenGL
// for the device.
void connectPlatform(runtime::Session& session, const RunOptions& options, platform::MessageBox& messages,
                     const std::string& tempFolder) {
  session.headless = options.headless;
  session.seed = options.seed;
  session.tempFolder = tempFolder;
  session.audioOutFile = options.audioOutFile;
  session.secure = options.secure;
  // The game's own command line starts with the game itself; its folder is where the game file
  // or project is.
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target = fs::absolute(options.target, ec);
  // For a target "games/demo.tsl" run with "-x", the parameters become the absolute path of
  // demo.tsl followed by "-x", and programDirectory becomes the absolute games folder.
  session.parameters = {target.string()};
  session.parameters.insert(session.parameters.end(), options.gameArguments.begin(), options.gameArguments.end());
  session.programDirectory = (fs::is_directory(target, ec) ? target : target.parent_path()).string();
  // The message box is captured by reference, so it must outlive every call the session makes to
  // showMessage.
  session.showMessage = [&messages](std::string_view text) { messages.showMessage(text); };
  session.confirm = [](std::string_view title, std::string_view question) {
    const std::string_view buttons[] = {"Yes", "No"};
    // True only when the answer is the first button, "Yes".
    return platform::showButtonDialog(title, question, buttons, 0, 1) == 0;
  };
  session.openWindow = platform::openGameWindow;
  session.openDevice = graphics::createOpenGlDevice;
  session.openKeyboard = platform::openKeyboard;
  session.openJoysticks = platform::openJoysticks;
  session.openAudioDevice = platform::openAudioDevice;
  session.openClipboard = [] { return std::make_unique<platform::SdlClipboard>(); };
}

}  // namespace

int playGame(runner::GameSource source, const RunOptions& options) {
  world::RunControl control;
  try {
    control = runControl(options);
  } catch (const std::runtime_error& e) {
    std::cerr << "tessaly run: " << e.what() << "\n";
    return static_cast<int>(runner::ExitStatus::NotLoaded);
  }
  platform::SdlMessageBox messageBox;
  platform::StderrMessageBox headlessBox(std::cerr);
  platform::MessageBox& messages = options.headless ? static_cast<platform::MessageBox&>(headlessBox) : messageBox;
  platform::TempFolder tempFolder(platform::TempFolderOptions::forThisProcess(), messages);
  platform::SdlLoadWindow loadWindow;
  runner::Runner runner({messages, tempFolder.path(), &loadWindow, &std::cerr});
  runner.setHeadless(options.headless);

  Runtime rt;
  script::StderrErrorWindow headlessErrors(std::cerr);
  script::DialogErrorWindow errorDialog(platform::showButtonDialog, [&rt](std::string_view text) { functions::generalState(rt).clipboard->setText(text); });
  rt.errorWindow = options.headless ? static_cast<script::ErrorWindow*>(&headlessErrors) : &errorDialog;
  connectPlatform(rt.session, options, messages, tempFolder.path());
  runtime::installAll(rt);

  for (std::size_t i = 0; i < runtime::kPrepareStageCount; ++i) {
    const auto stage = static_cast<runtime::PrepareStage>(i);
    // The priority and the "Ready" step are the runner's own.
    if (stage == runtime::PrepareStage::ApplyPriority || stage == runtime::PrepareStage::Ready) continue;
    // Each stage's work first copies the loaded game's title into the session, then runs that
    // stage of the runtime's preparation on the game file, and returns the stage's result to the
    // runner.
    runner.setPrepareWork(stage, [&rt, stage](runner::LoadedGame& game) {
      rt.session.title = game.title;
      return runtime::prepare(rt, stage, game.file);
    });
  }
  for (std::size_t i = 0; i < runtime::kShutdownStageCount; ++i) {
    const auto stage = static_cast<runtime::ShutdownStage>(i);
    // Every shutdown stage is handed over, with none skipped.
    runner.setShutdownWork(stage, [&rt, stage](runner::LoadedGame&) { runtime::shutdown(rt, stage); });
  }

  // The control is moved into the main loop, and run() returning false is reported to the runner
  // as a fatal error.
  const runner::ExitStatus status = runner.LoadAndRun(std::move(source), [&](runner::LoadedGame&) {
    world::MainLoop loop(rt, *rt.session.window, std::move(control));
    return loop.run() ? runner::GameEnd::Normal : runner::GameEnd::FatalError;
  });
  return static_cast<int>(status);
}

}  // namespace tessaly::app
