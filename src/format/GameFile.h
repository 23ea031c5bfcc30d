/*
 * Declares the in-memory form of a game's data and the constants used to find that data inside an
 * executable.
 */
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "format/BackgroundRecord.h"
#include "format/ConstantRecord.h"
#include "format/ExtensionPackageRecord.h"
#include "format/FontRecord.h"
#include "format/GameInfoRecord.h"
#include "format/GameSettings.h"
#include "format/IncludedFileRecord.h"
#include "format/ObjectRecord.h"
#include "format/PathRecord.h"
#include "format/ResourceList.h"
#include "format/RoomRecord.h"
#include "format/ScriptRecord.h"
#include "format/SoundRecord.h"
#include "format/SpriteRecord.h"
#include "format/TimeLineRecord.h"
#include "format/TriggerRecord.h"

namespace tessaly::format {

inline constexpr std::int32_t kGameMagic = 5655;
inline constexpr std::int32_t kGameVersion = 12693;
// Game data is looked for at this offset and then every kGameOffsetStep bytes after it.
inline constexpr std::size_t kFirstGameOffset = 131072;
inline constexpr std::size_t kGameOffsetStep = 512;

// Everything the game data of an executable holds, as plain records in file order.
struct GameFile {
  // Read straight after the version word in the header.
  bool debugMode = false;
  GameSettings settings;
  // Replaced by the name read from the library entry.
  std::string libraryName = "D3DX8.dll";
  base::Bytes libraryImage;

  std::int32_t gameId = 0;
  std::array<std::uint8_t, 16> guid{};
  std::vector<ExtensionPackageRecord> extensionPackages;
  // An empty optional keeps the place of a trigger slot whose stored flag was false.
  std::vector<std::optional<TriggerRecord>> triggers;
  std::vector<ConstantRecord> constants;
  ResourceList<SoundRecord> sounds;
  ResourceList<SpriteRecord> sprites;
  ResourceList<BackgroundRecord> backgrounds;
  ResourceList<PathRecord> paths;
  ResourceList<ScriptRecord> scripts;
  ResourceList<FontRecord> fonts;
  ResourceList<TimeLineRecord> timeLines;
  ResourceList<ObjectRecord> objects;
  ResourceList<RoomRecord> rooms;
  // Both are read from the words after the rooms chunk; these defaults stay until a file is read.
  std::int32_t lastInstanceId = 100000;
  std::int32_t lastTileId = 10000000;
  std::vector<IncludedFileRecord> includedFiles;
  GameInfoRecord gameInfo;
  std::vector<std::string> libraryInitCode;
  // Must name at least one room, or reading fails.
  std::vector<std::int32_t> roomOrder;

  bool operator==(const GameFile&) const = default;
};

}  // namespace tessaly::format
