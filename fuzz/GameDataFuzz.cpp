// Feeds arbitrary bytes to the game-data reader as if they followed the marker in an executable.
#include <cstddef>
#include <cstdint>

#include "format/GameFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessaly::format::GameFile game;
  tessaly::format::readGameData(tessaly::base::ByteView(data, size), game);
  return 0;
}
