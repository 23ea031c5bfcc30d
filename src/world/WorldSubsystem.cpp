/*
 * Registers the world as a runtime subsystem. install creates the world and seeds the random
 * generator. The prepare work loads and prepares the triggers, then the time lines, then the
 * objects and rooms, and finally opens the input devices. Each entry loads from the game file and
 * then returns its prepare result. The shutdown work detaches and releases the input devices.
 */
#include "format/GameFile.h"
#include "platform/Clock.h"
#include "platform/Joystick.h"
#include "platform/Keyboard.h"
#include "runtime/Runtime.h"
#include "runtime/Subsystem.h"
#include "world/TimeLines.h"
#include "world/Triggers.h"
#include "world/World.h"
#include "world/WorldLoading.h"

namespace tessaly::world {

namespace {

void install(Runtime& rt) {
  installWorld(rt);
  const runtime::Session& session = rt.session;
  // Constants may draw random numbers before the game start seeds the generator again.
  rt.random.setSeed(session.seed ? *session.seed : static_cast<std::uint32_t>(platform::nowMicroseconds()));
  World& w = world(rt);
  // The session seed is kept so later game starts can reuse it.
  w.fixedSeed = session.seed;
  w.tempDirectory = session.tempFolder;
}

// The lambda captures the runtime by reference, so it must not outlive it.
auto showMessage(Runtime& rt) {
  return [&rt](std::string_view text) { rt.session.show(text); };
}

bool prepareTriggers(Runtime& rt, const format::GameFile& game) {
  LoadTriggers(rt, game);
  return PrepareTriggers(rt);
}

bool prepareTimeLines(Runtime& rt, const format::GameFile& game) {
  LoadTimeLines(rt, game, showMessage(rt));
  return PrepareTimeLines(rt);
}

bool prepareObjects(Runtime& rt, const format::GameFile& game) {
  LoadWorld(rt, game, showMessage(rt));
  return PrepareObjects(rt);
}

bool installInput(Runtime& rt, const format::GameFile&) {
  runtime::Session& session = rt.session;
  // Device factories are optional. Without them, the session's existing devices, possibly none,
  // are used. The session owns the devices; the world holds only raw pointers.
  if (session.openKeyboard) session.keyboard = session.openKeyboard();
  if (session.openJoysticks) session.joysticks = session.openJoysticks();
  world(rt).keyboard = session.keyboard.get();
  world(rt).joysticks = session.joysticks.get();
  return true;
}

// The world's pointers are cleared before the session destroys the devices.
void releaseInput(Runtime& rt) {
  world(rt).keyboard = nullptr;
  world(rt).joysticks = nullptr;
  rt.session.joysticks.reset();
  rt.session.keyboard.reset();
}

constexpr runtime::PrepareWork kPrepare[] = {
    {runtime::PrepareStage::PrepareTriggers, prepareTriggers},
    {runtime::PrepareStage::CompileTimeLineActions, prepareTimeLines},
    {runtime::PrepareStage::CompileObjectActions, prepareObjects},
    {runtime::PrepareStage::InstallInput, installInput},
};
constexpr runtime::ShutdownWork kShutdown[] = {{runtime::ShutdownStage::ReleaseDevice, releaseInput}};

}  // namespace

extern const runtime::Subsystem kSubsystem{"world", install, kPrepare, kShutdown};

}  // namespace tessaly::world
