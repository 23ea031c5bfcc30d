/*
 * Creates, opens, closes and steps the game's SoundSystem. installSound creates the state and
 * registers the five function families. openSound then chooses the output, sets the sample table's
 * performance, the media player's output and the master level, fills the sound slots from the game
 * file and loads the preloaded samples. closeSound takes the output and samples down again, and
 * with file output advanceStep mixes each step's frames into the file.
 */
#include "sound/SoundSystem.h"

#include <algorithm>

#include "script/ErrorReport.h"
#include "runtime/Runtime.h"
#include "sound/CdDriveCommands.h"
#include "sound/Decibels.h"
#include "sound/SoundFamilies.h"

namespace tessaly::sound {

// samples is built on mixer and media; both are declared before it, so they are already
// constructed when it receives them.
SoundSystem::SoundSystem(std::vector<std::string>& names, base::RandomGenerator& random, ShowMessage show)
    : samples(mixer, media, std::move(show)), sounds(names, "__newsound"), random_(random) {}

SoundSystem::~SoundSystem() {
  device.reset();  // no more mixing before the paths go
}

CSound* SoundSystem::find(std::int64_t index) {
  return sounds.get(index);
}

// Falls back to NoCdDrive when the platform opens no drive, so cdDrive_, which cd refers to, is
// never null.
std::unique_ptr<MediaCommands> cdDevice() {
  if (auto drive = platform::openCdDrive()) return std::make_unique<CdDriveCommands>(std::move(drive));
  return std::make_unique<NoCdDrive>();
}

void installSound(Runtime& rt) {
  // The error callback captures rt by reference, so it is valid only while the runtime lives.
  rt.sound = runtime::makeState<SoundSystem>(rt.resourceNames.names(script::ResourceNames::Sounds), rt.random, [&rt](std::string_view message) { script::ShowError(rt, message, false); });
  for (auto family : {soundFunctions(), effectFunctions(), sound3dFunctions(), soundResourceFunctions(), cdFunctions()})
    rt.functions.registerFamily(family);
}

void openSound(Runtime& rt, const format::GameFile& game, const SoundOptions& options, const ShowMessage& show) {
  SoundSystem& s = *rt.sound;
  s.tempFolder = options.tempFolder;
  bool output = true;
  // Only the Device case can clear output: it stays false when no openDevice is given or when
  // openDevice returns null. File and Caller keep it true, even when the audio file could not be
  // created.
  switch (options.output) {
    case SoundOptions::Output::Device:
      // The device pulls sound by calling the mixer's mix with its own buffer and frame count.
      if (options.openDevice)
        s.device = options.openDevice(kSampleRate, options.headless,
                                      [&mixer = s.mixer](float* out, std::size_t frames) { mixer.mix(out, frames); });
      output = s.device != nullptr;
      break;
    case SoundOptions::Output::File:
      s.audioOut = AudioFile::create(options.audioOutFile);
      if (!s.audioOut) show("tessaly: cannot write the audio file " + options.audioOutFile);
      break;
    case SoundOptions::Output::Caller: break;
  }
  if (!output) show("No sound device detected. Sounds might not play.");
  // Both the sample table and the media player learn whether there is output.
  s.samples.setPerformance(output);
  s.media.setOutput(output);
  s.mixer.setMasterLevel(masterLevel(1));

  // Each slot of the game file becomes a CSound. Only sounds with preload set load their sample
  // here; the rest load at first use through Sample.
  s.sounds.load(game.sounds.slots, [](const format::SoundRecord& r) { return std::make_unique<CSound>(r); });
  SampleSource source = s.source();
  for (std::int32_t i = 0; i < s.sounds.count(); ++i)
    if (CSound* sound = s.sounds.get(i); sound && sound->preload) sound->LoadSample(source);
}

void closeSound(Runtime& rt) {
  SoundSystem& s = *rt.sound;
  // The device goes first, so the mixing callback stops before samples are released. Every
  // CSound's sample is then set back to -1, so none keeps an index into the released table.
  s.device.reset();
  s.samples.ReleaseAll();
  for (std::int32_t i = 0; i < s.sounds.count(); ++i)
    if (CSound* sound = s.sounds.get(i)) sound->sample = -1;
  s.media.close();
  s.audioOut.reset();
}

// Fractions of a frame carry over in pendingFrames. If kSampleRate / roomSpeed is 735.5, one step
// writes 735 frames and keeps 0.5, and the next writes 736. A roomSpeed below 1 counts as 1, and
// the buffer holds two floats per frame.
void advanceStep(Runtime& rt, int roomSpeed) {
  if (!rt.sound || !rt.sound->audioOut) return;
  SoundSystem& s = *rt.sound;
  s.pendingFrames += static_cast<double>(kSampleRate) / std::max(1, roomSpeed);
  const auto frames = static_cast<std::size_t>(s.pendingFrames);
  s.pendingFrames -= static_cast<double>(frames);
  s.stepBuffer.resize(2 * frames);
  s.mixer.mix(s.stepBuffer.data(), frames);
  s.audioOut->write(s.stepBuffer.data(), frames);
}

}  // namespace tessaly::sound
