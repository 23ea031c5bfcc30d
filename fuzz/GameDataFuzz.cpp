// Feeds arbitrary bytes to the game-data reader as if they followed the marker in an executable,
// and to the saved-game reader as a saved-game file.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "base/CStream.h"
#include "format/GameFileReader.h"
#include "format/SavedGameRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tessaly::base::ByteView bytes(data, size);
  tessaly::format::GameFile game;
  tessaly::format::readGameData(bytes, game);

  tessaly::base::CStream saved(tessaly::base::Bytes(bytes.begin(), bytes.end()));
  try {
    tessaly::format::readSavedGameHeader(saved);
    tessaly::format::SavedGameRecord record;
    tessaly::format::read(saved, record);
  } catch (const std::exception&) {
    // A file that does not read whole is refused: that is the answer, not a fault.
  }
  return 0;
}
