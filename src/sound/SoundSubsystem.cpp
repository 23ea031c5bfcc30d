/*
 * Plugs the sound system into the runtime's subsystem table. installSound creates the state and
 * registers the functions, prepareSounds opens the output and loads the game's sounds at the
 * PrepareSounds stage, and closeSound runs at the CloseSound shutdown stage.
 */
#include "format/GameFile.h"
#include "runtime/Runtime.h"
#include "runtime/Subsystem.h"
#include "sound/SoundSystem.h"

namespace tessaly::sound {

namespace {

// --audio-out replaces the sound device by the file, written step by step.
bool prepareSounds(Runtime& rt, const format::GameFile& game) {
  // An empty audioOutFile selects the device; any file name switches to file output, which
  // advanceStep feeds each step.
  const runtime::Session& session = rt.session;
  SoundOptions options;
  options.output = session.audioOutFile.empty() ? SoundOptions::Output::Device : SoundOptions::Output::File;
  options.headless = session.headless;
  options.audioOutFile = session.audioOutFile;
  options.tempFolder = session.tempFolder;
  // Messages go to the session's display. The result is true whatever openSound found, so a
  // missing device never stops preparation.
  openSound(rt, game, options, [&session](std::string_view text) { session.show(text); });
  return true;
}

constexpr runtime::PrepareWork kPrepare[] = {{runtime::PrepareStage::PrepareSounds, prepareSounds}};
constexpr runtime::ShutdownWork kShutdown[] = {{runtime::ShutdownStage::CloseSound, closeSound}};

}  // namespace

extern const runtime::Subsystem kSubsystem{"sound", installSound, kPrepare, kShutdown};

}  // namespace tessaly::sound
