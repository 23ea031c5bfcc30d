/*
 * Drains the session inbox into the queue and the shared array. Messages are popped even when the
 * full queue refuses them.
 */
#include "multiplayer/Multiplayer.h"

#include "runtime/Runtime.h"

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
      // The array grows to fit, so id 5 on an empty array makes six slots.
      if (shared.size() <= index) shared.resize(index + 1);
      shared[index] = std::move(m.value);
    }
  }
}

Multiplayer& multiplayer(Runtime& rt) {
  return *rt.multiplayer;
}

}  // namespace tessaly::multiplayer
