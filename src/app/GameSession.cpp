#include "app/GameSession.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "files/Files.h"
#include "functions/Functions.h"
#include "datastructures/DataStructures.h"
#include "functions/GeneralState.h"
#include "graphics/DeferredDevice.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsStartup.h"
#include "platform/ButtonDialog.h"
#include "motion/MotionState.h"
#include "motion/SpriteTable.h"
#include "platform/Clock.h"
#include "platform/Joystick.h"
#include "platform/Keyboard.h"
#include "platform/TempFolder.h"
#include "platform/Window.h"
#include "platform/sdl/SdlLoadWindow.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlMessageBox.h"
#include "script/CodeFunctions.h"
#include "script/DialogErrorWindow.h"
#include "script/Preparation.h"
#include "script/Runtime.h"
#include "script/StderrErrorWindow.h"
#include "sound/SoundSystem.h"
#include "world/MainLoop.h"
#include "world/TimeLines.h"
#include "world/Triggers.h"
#include "world/World.h"
#include "world/WorldLoading.h"

namespace tessaly::app {

namespace {

// The window and device exist from the graphics step of the preparation to the end of the run.
struct GameWindow {
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<graphics::Device> device;
  std::unique_ptr<platform::Keyboard> keyboard;
  std::unique_ptr<platform::Joysticks> joysticks;
};

// Throws std::runtime_error when the input recording cannot be read.
world::RunControl runControl(const RunOptions& options) {
  world::RunControl control;
  control.headless = options.headless;
  control.stepLimit = options.steps;
  for (const ScreenshotRequest& shot : options.screenshots) control.screenshots.push_back({shot.step, shot.file});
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
  if (!control.recordFile.empty() && !std::ofstream(control.recordFile))
    throw std::runtime_error("cannot write the input recording " + control.recordFile);
  return control;
}

// --audio-out replaces the sound device by the file, written step by step.
sound::SoundOptions soundOptions(const RunOptions& options, const std::string& tempFolder) {
  sound::SoundOptions sound;
  sound.output = options.audioOutFile.empty() ? sound::SoundOptions::Output::Device : sound::SoundOptions::Output::File;
  sound.headless = options.headless;
  sound.audioOutFile = options.audioOutFile;
  sound.tempFolder = tempFolder;
  return sound;
}

// The game's own command line starts with the game itself; its folder is where the game file or
// project is, not where the runner is.
files::FilesOptions filesOptions(const RunOptions& options) {
  namespace fs = std::filesystem;
  files::FilesOptions out;
  std::error_code ec;
  const fs::path target = fs::absolute(options.target, ec);
  out.parameters.push_back(target.string());
  out.parameters.insert(out.parameters.end(), options.gameArguments.begin(), options.gameArguments.end());
  out.programDirectory = fs::is_directory(target, ec) ? target : target.parent_path();
  out.forceSecure = options.secure;
  return out;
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
  script::DialogErrorWindow errorDialog([&rt](std::string_view text) { functions::generalState(rt).clipboard->setText(text); });
  rt.errorWindow = options.headless ? static_cast<script::ErrorWindow*>(&headlessErrors) : &errorDialog;
  world::installWorld(rt);
  // Constants may draw random numbers before the game start seeds the generator again.
  rt.random.setSeed(options.seed ? *options.seed : static_cast<std::uint32_t>(platform::nowMicroseconds()));
  world::World& gameWorld = world::world(rt);
  gameWorld.fixedSeed = options.seed;
  gameWorld.tempDirectory = tempFolder.path();
  functions::registerGeneralFunctions(rt.functions);
  script::registerCodeFunctions(rt.functions);
  script::registerVariableFunctions(rt.functions);
  datastructures::installDataStructures(rt);
  sound::installSound(rt);
  motion::installMotion(rt);
  files::installFiles(rt, filesOptions(options));
  functions::setClipboard(rt, std::make_unique<platform::SdlClipboard>());
  auto show = [&messages](std::string_view text) { messages.showMessage(text); };

  runner.setPrepareWork(runner::PrepareStage::ExtractIncludedFiles, [&](runner::LoadedGame& game) {
    files::ExtractIncludedFiles(rt, game.file.includedFiles);
    return true;
  });
  runner.setPrepareWork(runner::PrepareStage::DefineConstants, [&](runner::LoadedGame& game) {
    // The loader has read every resource by now: constants may already ask about sprites.
    motion::sprites(rt).load(game.file.sprites);
    motion::loadPaths(rt, game.file.paths);
    graphics::graphics(rt).backgrounds.load(game.file.backgrounds);
    graphics::graphics(rt).fonts.load(game.file.fonts);
    script::loadGameCode(rt, game.file);
    return script::DefineGameConstants(rt, game.file, show);
  });
  runner.setPrepareWork(runner::PrepareStage::PrepareTriggers, [&](runner::LoadedGame& game) {
    world::LoadTriggers(rt, game.file);
    return world::PrepareTriggers(rt);
  });
  runner.setPrepareWork(runner::PrepareStage::CompileScripts, [&](runner::LoadedGame&) {
    return script::CompileScripts(rt);
  });
  runner.setPrepareWork(runner::PrepareStage::CompileTimeLineActions, [&](runner::LoadedGame& game) {
    world::LoadTimeLines(rt, game.file, show);
    return world::PrepareTimeLines(rt);
  });
  runner.setPrepareWork(runner::PrepareStage::CompileObjectActions, [&](runner::LoadedGame& game) {
    world::LoadWorld(rt, game.file, show);
    return world::PrepareObjects(rt);
  });

  runner.setPrepareWork(runner::PrepareStage::PrepareSounds, [&](runner::LoadedGame& game) {
    sound::openSound(rt, game.file, soundOptions(options, tempFolder.path()), show);
    return true;
  });

  GameWindow display;
  runner.setPrepareWork(runner::PrepareStage::PrepareGraphics, [&](runner::LoadedGame& game) {
    // Headless, the question is printed and answered with its default, Yes.
    auto confirm = [&](std::string_view question) {
      if (options.headless) {
        messages.showMessage(question);
        return true;
      }
      const std::string_view buttons[] = {"Yes", "No"};
      return platform::showButtonDialog(game.title, question, buttons, 0, 1) == 0;
    };
    try {
      display.window = platform::openGameWindow(options.headless, 640, 480);
      // A visible window gets its device at once, so it never shows a frame no device painted;
      // headless, the device is made when the game first draws, and a failure then ends the game
      // as an unexpected error with the reason start-up would have given.
      if (options.headless) {
        display.device = std::make_unique<graphics::DeferredDevice>([&display] {
          try {
            display.window->openContext();
            return graphics::createOpenGlDevice();
          } catch (const std::exception& e) {
            throw std::runtime_error(std::string("cannot start the graphics: ") + e.what());
          }
        });
      } else {
        display.device = graphics::createOpenGlDevice();
      }
      display.keyboard = platform::openKeyboard();
      display.joysticks = platform::openJoysticks();
      gameWorld.keyboard = display.keyboard.get();
      gameWorld.joysticks = display.joysticks.get();
      if (graphics::StartGraphics(rt, *display.window, *display.device, confirm)) {
        // Backgrounds have their textures by now; then sprites, then fonts.
        motion::sprites(rt).makeTextures();
        graphics::Graphics& g = graphics::graphics(rt);
        g.fonts.makeTextures(g.textures);
        return true;
      }
    } catch (const std::exception& e) {
      std::cerr << "tessaly: cannot start the graphics: " << e.what() << "\n";
    }
    sound::closeSound(rt);
    return false;
  });
  runner.setShutdownWork(runner::ShutdownStage::ReleaseDevice, [&](runner::LoadedGame&) {
    graphics::graphics(rt).display.attach(nullptr);
    graphics::graphics(rt).setDevice(nullptr);
    gameWorld.keyboard = nullptr;
    gameWorld.joysticks = nullptr;
    display.joysticks.reset();
    display.keyboard.reset();
    display.device.reset();
    display.window.reset();
  });
  runner.setShutdownWork(runner::ShutdownStage::CloseSound, [&](runner::LoadedGame&) { sound::closeSound(rt); });
  runner.setShutdownWork(runner::ShutdownStage::RemoveIncludedFiles, [&](runner::LoadedGame&) { files::shutdownFiles(rt); });

  const runner::ExitStatus status = runner.LoadAndRun(std::move(source), [&](runner::LoadedGame&) {
    world::MainLoop loop(rt, *display.window, std::move(control));
    return loop.run() ? runner::GameEnd::Normal : runner::GameEnd::FatalError;
  });
  return static_cast<int>(status);
}

}  // namespace tessaly::app
