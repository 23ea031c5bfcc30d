#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "sound/MediaCommands.h"

namespace tessaly::sound {

// The integer formed by the decimal digits of an answer, every other character skipped.
std::int32_t numberOf(std::string_view answer);

// CD audio as commands to the "cdaudio" device. Every question checks the disc again and every
// time-format change is undone, so track-based commands keep their meaning between calls.
class CdAudio {
 public:
  explicit CdAudio(MediaCommands& commands) : commands_(commands) {}

  void init();
  bool present();
  std::int32_t number();
  bool playing();
  bool paused();
  std::int32_t track();
  std::int32_t length();
  std::int32_t trackLength(std::int32_t n);
  std::int32_t position();
  std::int32_t trackPosition();
  void play(std::int32_t first, std::int32_t last);
  void stop();
  void pause();
  void resume();
  void setPosition(std::int32_t ms);
  void setTrackPosition(std::int32_t ms);
  void openDoor();
  void closeDoor();
  // Any command, its answer as a game sees it.
  std::string command(std::string_view text);

 private:
  std::string send(std::string_view text);
  void open();
  MediaCommands& commands_;
};

}  // namespace tessaly::sound
