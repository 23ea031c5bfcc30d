#pragma once
#include <cstddef>
#include <functional>
#include <memory>

namespace tessaly::platform {

// Fills `frames` frames of interleaved stereo floats; called on the device's own thread.
using AudioRender = std::function<void(float* out, std::size_t frames)>;

// An open sound output; closing it (destruction) stops the calls to the render function.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
};

// The system's sound output at `sampleRate`, stereo; headless runs use a device that plays
// nowhere. Null when no device opens.
std::unique_ptr<AudioDevice> openAudioDevice(int sampleRate, bool headless, AudioRender render);

}  // namespace tessaly::platform
