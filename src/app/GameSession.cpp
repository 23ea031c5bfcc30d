#include "app/GameSession.h"

#include <iostream>
#include <memory>

#include "functions/Functions.h"
#include "datastructures/DataStructures.h"
#include "functions/GeneralState.h"
#include "graphics/Device.h"
#include "graphics/Graphics.h"
#include "motion/MotionState.h"
#include "motion/SpriteTable.h"
#include "platform/Clock.h"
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
struct Display {
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<graphics::Device> device;
};

world::RunControl runControl(const RunOptions& options) {
  world::RunControl control;
  control.headless = options.headless;
  control.stepLimit = options.steps;
  for (const ScreenshotRequest& shot : options.screenshots) control.screenshots.push_back({shot.step, shot.file});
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

}  // namespace

int playGame(runner::GameSource source, const RunOptions& options) {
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
  functions::setClipboard(rt, std::make_unique<platform::SdlClipboard>());
  auto show = [&messages](std::string_view text) { messages.showMessage(text); };

  runner.setPrepareWork(runner::PrepareStage::DefineConstants, [&](runner::LoadedGame& game) {
    // The loader has read every resource by now: constants may already ask about sprites.
    motion::sprites(rt).load(game.file.sprites);
    motion::loadPaths(rt, game.file.paths);
    graphics::graphics(rt).backgrounds.load(game.file.backgrounds);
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

  Display display;
  runner.setPrepareWork(runner::PrepareStage::PrepareGraphics, [&](runner::LoadedGame&) {
    try {
      display.window = platform::openGameWindow(options.headless, 640, 480);
      display.device = graphics::createOpenGlDevice();
      graphics::Graphics& g = graphics::graphics(rt);
      g.setDevice(display.device.get());
      g.backgrounds.makeTextures(g.textures);
      return true;
    } catch (const std::exception& e) {
      std::cerr << "tessaly: cannot start the graphics: " << e.what() << "\n";
      sound::closeSound(rt);
      return false;
    }
  });
  runner.setShutdownWork(runner::ShutdownStage::ReleaseDevice, [&](runner::LoadedGame&) {
    graphics::graphics(rt).setDevice(nullptr);
    display.device.reset();
    display.window.reset();
  });
  runner.setShutdownWork(runner::ShutdownStage::CloseSound, [&](runner::LoadedGame&) { sound::closeSound(rt); });

  const runner::ExitStatus status = runner.LoadAndRun(std::move(source), [&](runner::LoadedGame&) {
    world::MainLoop loop(rt, *display.window, runControl(options));
    return loop.run() ? runner::GameEnd::Normal : runner::GameEnd::FatalError;
  });
  return static_cast<int>(status);
}

}  // namespace tessaly::app
