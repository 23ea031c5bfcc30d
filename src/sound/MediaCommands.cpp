/*
 * Answers the cdaudio queries for media presence and mode with the replies for an empty drive. Any
 * other command gets an empty answer, and only exact matches of the command text count.
 */
#include "sound/MediaCommands.h"

namespace tessaly::sound {

std::string NoCdDrive::send(std::string_view command) {
  if (command == "status cdaudio media present") return "false";
  if (command == "status cdaudio mode") return "not ready";
  return "";
}

}  // namespace tessaly::sound
