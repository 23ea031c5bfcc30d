#pragma once
#include <string>

#include "sound/Decoder.h"
#include "sound/Mixer.h"

namespace tessaly::sound {

// The one shared player of media files by name: opening a file closes the one before.
class MediaPlayer {
 public:
  explicit MediaPlayer(Mixer& mixer);
  ~MediaPlayer();
  MediaPlayer(const MediaPlayer&) = delete;
  MediaPlayer& operator=(const MediaPlayer&) = delete;

  // Without an output nothing opens.
  void setOutput(bool available) { output_ = available; }
  // Looping plays the file again each time it ends.
  void play(const std::string& file, bool loop);
  // Both only act when the player has this file open.
  void stop(const std::string& file);
  bool isPlaying(const std::string& file) const;
  void close();

 private:
  Mixer& mixer_;
  PathId path_;
  std::string open_;  // empty: nothing open
  bool output_ = false;
};

}  // namespace tessaly::sound
