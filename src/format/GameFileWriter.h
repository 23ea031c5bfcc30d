#pragma once
#include <cstdint>

#include "base/Bytes.h"
#include "format/GameFile.h"

namespace tessaly::format {

// The game data as the runner reads it, from the magic on. `seed` varies only the scrambling.
base::Bytes writeGameData(const GameFile& game, std::uint32_t seed = 1);
// The two halves of writeGameData: the resource payload before scrambling, and the header
// followed by a given payload (tests use it to store payloads the writer would not make).
base::Bytes writeResourcePayload(const GameFile& game);
base::Bytes writeGameDataWithPayload(const GameFile& game, base::ByteView payload, std::uint32_t seed);

// A runner image with the game data appended at the first 131072 + 512 x k at or after the
// runner's own bytes. Throws std::runtime_error when the runner image already holds the magic at
// such a step, since the game would then never be found.
base::Bytes appendGameData(base::ByteView runner, base::ByteView gameData);

}  // namespace tessaly::format
