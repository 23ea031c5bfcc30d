#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "multiplayer/MessageQueue.h"
#include "multiplayer/Session.h"
#include "runtime/SubsystemState.h"
#include "world/StepService.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::multiplayer {

enum class ConnectKind : std::int32_t { None = 0, Ipx = 1, TcpIp = 2, Modem = 3, Serial = 4 };
inline constexpr std::int32_t kMaxSharedIndex = 1000000;

// A game's multiplayer state: the connection and session, what the last find and player listing
// returned, the received messages and the shared data. The lists, the queue and the data outlive
// sessions until overwritten.
class Multiplayer final : public runtime::SubsystemState, public world::StepService {
 public:
  GameId game{};
  ConnectKind connection = ConnectKind::None;
  std::unique_ptr<Session> session;  // while connected
  bool hostMayMove = false;
  bool guaranteedData = true;
  std::vector<FoundSession> found;
  std::vector<PlayerEntry> players;
  std::vector<script::RValue> shared;
  MessageQueue queue;
  TMess current;
  int findTimeoutMs = 300;
  int joinTimeoutMs = 3000;

  void service(Runtime&) override {
    if (session) session->service();
  }
  // Moves what the network delivered into the queue and the shared data.
  void processIncoming();
  std::int32_t status() const { return session ? static_cast<std::int32_t>(session->role()) : 0; }
  bool inSession() const { return status() != 0; }
  // The player list again, from the session (unchanged without one).
  void refreshPlayers() {
    if (session && inSession()) players = session->players();
  }
};

Multiplayer& multiplayer(Runtime& rt);

}  // namespace tessaly::multiplayer
