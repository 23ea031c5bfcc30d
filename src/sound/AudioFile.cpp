/*
 * Opens a WAV file for writing as 32-bit float stereo at kSampleRate through libsndfile and
 * appends interleaved frames to it. The handle is held untyped and is closed when the object is
 * destroyed.
 */
#include "sound/AudioFile.h"

#include <sndfile.h>

#include "sound/Pcm.h"

namespace tessaly::sound {

std::unique_ptr<AudioFile> AudioFile::create(const std::string& path) {
  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return nullptr;
  return std::unique_ptr<AudioFile>(new AudioFile(file));
}

AudioFile::~AudioFile() { sf_close(static_cast<SNDFILE*>(file_)); }

void AudioFile::write(const float* stereo, std::size_t frames) {
  sf_writef_float(static_cast<SNDFILE*>(file_), stereo, static_cast<sf_count_t>(frames));
}

}  // namespace tessaly::sound
