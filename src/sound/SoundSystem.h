#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ResourceSlots.h"
#include "format/GameFile.h"
#include "platform/AudioDevice.h"
#include "sound/AudioFile.h"
#include "sound/CSound.h"
#include "sound/CdAudio.h"
#include "sound/MediaCommands.h"
#include "runtime/SubsystemState.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::sound {

struct SoundOptions {
  enum class Output {
    Device,  // the system's sound output
    File,    // headless: one step's worth of the mix per step into `audioOutFile`
    Caller,  // whoever owns the runtime calls the mixer (tests)
  };
  Output output = Output::Device;
  // The platform's sound output for Output::Device; none opens without it.
  std::function<std::unique_ptr<platform::AudioDevice>(int sampleRate, bool headless, platform::AudioRender render)>
      openDevice;
  bool headless = false;
  std::string audioOutFile;
  std::string tempFolder;
};

// The cdaudio device of the machine's CD drive, or the answers of an empty drive.
std::unique_ptr<MediaCommands> cdDevice();

// The sound state of a running game.
class SoundSystem : public runtime::SubsystemState {
  // The machine's CD drive, or an empty drive when it has none. Declared first, as `cd` refers
  // to it.
  std::unique_ptr<MediaCommands> cdDrive_ = cdDevice();

 public:
  // `names` are the sound names among the other resource names.
  SoundSystem(std::vector<std::string>& names, base::RandomGenerator& random, ShowMessage show);
  ~SoundSystem();
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  // The sound at a game's index, null when the slot is empty.
  CSound* find(std::int64_t index);
  SampleSource source() { return {samples, tempFolder, random_}; }

  Mixer mixer;
  MediaPlayer media{mixer};
  SampleTable samples;
  base::ResourceSlots<CSound> sounds;
  std::string tempFolder;
  CdAudio cd{*cdDrive_};

  std::unique_ptr<platform::AudioDevice> device;
  std::unique_ptr<AudioFile> audioOut;
  double pendingFrames = 0;  // of the file output, carried between steps
  std::vector<float> stepBuffer;

 private:
  base::RandomGenerator& random_;
};

// Gives the runtime its sound state and registers the sound_, cd_ and MCI_command functions.
void installSound(Runtime& rt);
// Opens the output (the message when none opens: the game goes on, sounds through the media
// player), takes the game's sounds and loads those marked for preloading.
void openSound(Runtime& rt, const format::GameFile& game, const SoundOptions& options, const ShowMessage& show);
// Releases every sample, stops the media player and closes the output.
void closeSound(Runtime& rt);
// With file output, mixes the sound of one step at the room's speed.
void advanceStep(Runtime& rt, int roomSpeed);

}  // namespace tessaly::sound
