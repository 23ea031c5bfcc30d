#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Bytes.h"

namespace tessaly::multiplayer {

// Our session protocol; docs/multiplayer.md describes every frame. Bump the version whenever a
// frame changes: copies that speak another version ignore each other.
inline constexpr std::uint8_t kProtocolVersion = 1;
inline constexpr std::size_t kFrameHeaderSize = 6;  // magic, version, kind
inline constexpr std::uint32_t kMaxNameLength = 1024;
inline constexpr std::size_t kMaxListedPlayers = 256;

using GameId = std::array<std::uint8_t, 16>;
using SessionId = std::array<std::uint8_t, 16>;

enum class FrameKind : std::uint8_t {
  Discover = 1,     // who holds a session of this game? (a datagram)
  SessionInfo = 2,  // a host's answer (a datagram)
  Join = 3,         // a new player asks to join, or a known one comes back to a moved host
  Welcome = 4,      // the host's answer: the joiner's id and every player
  Refused = 5,
  PlayerJoined = 6,
  PlayerLeft = 7,
  Data = 8,        // a message block from one player to one or all
  Leave = 9,       // the sender leaves the session
  HostMoved = 10,  // the host leaves; the named player takes over
};

struct PlayerEntry {
  std::int32_t id = 0;
  std::string name{};
  bool operator==(const PlayerEntry&) const = default;
};

// Every frame kind in one record; each kind uses the fields its comment in Frames.cpp names.
struct Frame {
  FrameKind kind = FrameKind::Discover;
  GameId game{};
  SessionId session{};
  std::string name{};
  std::int32_t player = 0;
  std::int32_t target = 0;
  std::uint32_t count = 0;
  std::uint32_t limit = 0;
  std::uint32_t address = 0;  // IPv4, network byte order
  std::uint16_t port = 0;
  bool flag = false;
  std::vector<PlayerEntry> players{};
  base::Bytes block{};
  bool operator==(const Frame&) const = default;
};

base::Bytes encodeFrame(const Frame& f);
// Nothing for anything that is not one well-formed frame of our protocol and version.
std::optional<Frame> decodeFrame(base::ByteView bytes);

}  // namespace tessaly::multiplayer
