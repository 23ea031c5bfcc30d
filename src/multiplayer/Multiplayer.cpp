#include "multiplayer/Multiplayer.h"

#include "multiplayer/MultiplayerFunctions.h"
#include "script/Runtime.h"
#include "world/World.h"

namespace tessaly::multiplayer {

void Multiplayer::processIncoming() {
  if (!session) return;
  std::deque<TMess>& inbox = session->inbox();
  for (; !inbox.empty(); inbox.pop_front()) {
    TMess& m = inbox.front();
    if (m.kind == kKindUserMessage) {
      queue.append(std::move(m));
    } else if (m.id >= 0 && m.id <= kMaxSharedIndex) {
      const auto index = static_cast<std::size_t>(m.id);
      if (shared.size() <= index) shared.resize(index + 1);
      shared[index] = std::move(m.value);
    }
  }
}

Multiplayer& multiplayer(Runtime& rt) {
  return *rt.multiplayer;
}

void installMultiplayer(Runtime& rt) {
  rt.multiplayer = makeOwned<Multiplayer>();
  if (rt.worldState) world::world(rt).network = rt.multiplayer.get();
  rt.functions.registerFamily(multiplayerFunctions());
}

void setGameIdentifier(Runtime& rt, const GameId& game) {
  multiplayer(rt).game = game;
}

void shutdownMultiplayer(Runtime& rt) {
  if (!rt.multiplayer) return;
  if (rt.worldState) world::world(rt).network = nullptr;
  rt.multiplayer->session.reset();
  rt.multiplayer->connection = ConnectKind::None;
}

}  // namespace tessaly::multiplayer
