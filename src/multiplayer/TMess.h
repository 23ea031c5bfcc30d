#pragma once
#include <cstdint>
#include <optional>

#include "base/Bytes.h"
#include "script/RValue.h"

namespace tessaly::multiplayer {

inline constexpr std::uint8_t kKindSharedData = 0;
inline constexpr std::uint8_t kKindUserMessage = 1;
inline constexpr std::uint32_t kMaxMessageText = 32000;

// One message: a user message or a shared-data update. `player` is the sender once received,
// the addressee while being sent.
struct TMess {
  std::int32_t player = 0;
  std::uint8_t kind = kKindUserMessage;
  std::int32_t id = 0;
  script::RValue value;
};

// The message block every copy of a game reads: kind, id, then the value, little-endian.
// Texts longer than 32000 bytes are cut to that length.
base::Bytes encodeMessage(const TMess& m);
// Nothing when the block is not exactly one well-formed message; the player is left 0.
std::optional<TMess> decodeMessage(base::ByteView block);

}  // namespace tessaly::multiplayer
