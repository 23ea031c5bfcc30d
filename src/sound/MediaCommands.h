#pragma once
#include <string>
#include <string_view>

namespace tessaly::sound {

// The platform's text command interface for media devices: a command in, its answer out
// (empty when there is none or the command failed).
class MediaCommands {
 public:
  virtual ~MediaCommands() = default;
  virtual std::string send(std::string_view command) = 0;
};

// A machine without a CD drive: the cdaudio device answers as with no disc in it, every other
// command gets no answer.
class NoCdDrive final : public MediaCommands {
 public:
  std::string send(std::string_view command) override;
};

}  // namespace tessaly::sound
