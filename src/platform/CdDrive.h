#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tessaly::platform {

// Positions on an audio disc count frames of 1/75 second from the start of the disc.
inline constexpr std::int32_t kCdFramesPerSecond = 75;

// The audio functions of a CD drive.
class CdDrive {
 public:
  enum class Mode { NoDisc, Open, Playing, Paused, Stopped };
  struct Disc {
    std::int32_t firstTrack = 1;
    std::vector<std::int32_t> trackStarts;  // frames, one for each track from firstTrack on
    std::int32_t end = 0;                   // frames: the end of the last track
  };

  virtual ~CdDrive() = default;
  virtual std::optional<Disc> disc() = 0;  // none without an audio disc
  virtual Mode mode() = 0;
  virtual std::int32_t position() = 0;                        // frames
  virtual void play(std::int32_t from, std::int32_t to) = 0;  // frames, `to` excluded
  virtual void pause() = 0;
  virtual void resume() = 0;
  virtual void stop() = 0;
  virtual void openDoor() = 0;
  virtual void closeDoor() = 0;
};

// The machine's CD drive (/dev/cdrom, else /dev/sr0), or none.
std::unique_ptr<CdDrive> openCdDrive();

}  // namespace tessaly::platform
