#include <SDL.h>

#include "platform/AudioDevice.h"

namespace tessaly::platform {

namespace {

class SdlAudioDevice final : public AudioDevice {
 public:
  explicit SdlAudioDevice(AudioRender render) : render_(std::move(render)) {}
  ~SdlAudioDevice() override {
    if (device_) SDL_CloseAudioDevice(device_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool open(int sampleRate, bool headless) {
    // The environment still wins over this hint, so a test can ask for a driver that fails.
    if (headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    started_ = true;
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // 512 frames are 10.7 ms at 48 kHz: a sound started by the game is heard within two such
    // buffers (about 21 ms), well inside the 50 ms players notice.
    want.samples = 512;
    want.callback = &SdlAudioDevice::fill;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);  // SDL converts to what the device takes
    if (!device_) return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

 private:
  static void fill(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudioDevice*>(self)->render_(reinterpret_cast<float*>(stream),
                                                static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
  }

  AudioRender render_;
  SDL_AudioDeviceID device_ = 0;
  bool started_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> openAudioDevice(int sampleRate, bool headless, AudioRender render) {
  auto device = std::make_unique<SdlAudioDevice>(std::move(render));
  if (!device->open(sampleRate, headless)) return nullptr;
  return device;
}

}  // namespace tessaly::platform
