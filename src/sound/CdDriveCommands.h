#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/CdDrive.h"
#include "sound/MediaCommands.h"

namespace tessaly::sound {

// The "cdaudio" device of the media commands over a real CD drive: the commands the CD
// functions send and the ones games send themselves through MCI_command (open, close, status,
// set time format and door, play from/to, pause, stop, seek). The device keeps its time format
// and a seek position between commands, as the games expect. Other devices get no answer.
class CdDriveCommands final : public MediaCommands {
 public:
  explicit CdDriveCommands(std::unique_ptr<platform::CdDrive> drive) : drive_(std::move(drive)) {}
  std::string send(std::string_view command) override;

 private:
  enum class Format { Tmsf, Msf, Milliseconds };
  using Disc = platform::CdDrive::Disc;

  std::string status(std::string_view what);
  void play(std::string_view from, std::string_view to);
  std::optional<std::int32_t> positionOf(std::string_view text, const Disc& disc) const;
  std::string positionText(std::int32_t frames, const Disc& disc) const;
  std::string lengthText(std::int32_t frames) const;

  std::unique_ptr<platform::CdDrive> drive_;
  Format format_ = Format::Msf;
  std::optional<std::int32_t> seekTo_;
};

}  // namespace tessaly::sound
