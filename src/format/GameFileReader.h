#pragma once
#include <functional>
#include <optional>
#include <string_view>

#include "base/CStream.h"
#include "format/GameFile.h"

namespace tessaly::format {

// Why a game file did not load; each has the system's own message.
enum class LoadFailure {
  None,
  NotAGameFile,       // no magic at any 512-byte step from 131072
  WrongVersion,       // header version is not 12693
  BadSettings,        // settings chunk of another version
  BadExtensions,      // an extension package record failed (the resource-data message follows)
  BadResources,       // a chunk or record of another version, or a room order without rooms
  Corrupted,          // the data ended early or a compressed block did not inflate
};

// The message lines shown for a failure, in the order they are shown (empty for None).
std::vector<std::string_view> loadFailureMessages(LoadFailure failure);

// Offset of the game data in an executable image: the first 131072 + 512 x k holding the magic.
// A game is only ever appended after the program itself, so an ELF program's own bytes (which may
// hold the magic number by chance) are skipped.
std::optional<std::size_t> findGameData(base::ByteView image);

using ProgressFn = std::function<void(int percent, std::string_view text)>;

// Reads the game data in the steps between which the runner has work of its own (showing the
// loading window after the settings, writing the library before the resources). Each step either
// returns a failure or throws base::StreamError for data that ends early or does not inflate.
class GameFileReader {
 public:
  // From just after the magic: version, debug flag, settings.
  static LoadFailure readHeader(base::CStream& s, GameFile& game);
  static void readLibrary(base::CStream& s, GameFile& game);
  // The scrambled resource section and its sixteen chunks; `progress` is told before each chunk.
  static LoadFailure readResources(base::CStream& s, GameFile& game, const ProgressFn& progress,
                                   std::string* detail = nullptr);
};

// All steps at once, turning stream errors into Corrupted; `detail` receives the technical reason.
// readGameData starts at the magic word, readGameFile finds it in an executable image first.
LoadFailure readGameData(base::ByteView data, GameFile& game, std::string* detail = nullptr);
LoadFailure readGameFile(base::ByteView image, GameFile& game, std::string* detail = nullptr);

}  // namespace tessaly::format
