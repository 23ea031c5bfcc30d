/*
 * Plays one named media file at a time on a mixer path that is added at construction and removed
 * at destruction. Each file is decoded fully before it plays.
 */
#include "sound/MediaPlayer.h"

namespace tessaly::sound {

MediaPlayer::MediaPlayer(Mixer& mixer) : mixer_(mixer), path_(mixer.addPath(false)) {}

MediaPlayer::~MediaPlayer() { mixer_.removePath(path_); }

void MediaPlayer::play(const std::string& file, bool loop) {
  // Closing first means a failed open leaves nothing playing and no file recorded.
  close();
  if (!output_) return;
  const SoundData sound = decodeSoundFile(file);
  if (!sound) return;
  open_ = file;
  mixer_.play(path_, sound, loop, false);
}

void MediaPlayer::stop(const std::string& file) {
  // The empty check keeps stop with an empty name from matching the state where nothing is open.
  if (!open_.empty() && open_ == file) mixer_.stop(path_);
}

bool MediaPlayer::isPlaying(const std::string& file) const {
  return !open_.empty() && open_ == file && mixer_.playing(path_);
}

void MediaPlayer::close() {
  mixer_.stop(path_);
  open_.clear();
}

}  // namespace tessaly::sound
