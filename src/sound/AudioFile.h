#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace tessaly::sound {

// A WAV file of 32-bit float stereo at the mixer's rate, written as the mix goes.
class AudioFile {
 public:
  // Null when the file cannot be created.
  static std::unique_ptr<AudioFile> create(const std::string& path);
  ~AudioFile();
  AudioFile(const AudioFile&) = delete;
  AudioFile& operator=(const AudioFile&) = delete;

  void write(const float* stereo, std::size_t frames);

 private:
  explicit AudioFile(void* file) : file_(file) {}
  void* file_;
};

}  // namespace tessaly::sound
