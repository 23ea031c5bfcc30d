// Two copies of a game in one process, a host and a joined player, on the loopback: the round
// trip of a guaranteed message, and how many small messages one way get through per second.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "multiplayer/Session.h"

namespace {

using namespace tessaly::multiplayer;

struct Pair {
  Session host;
  Session guest;
  bool ready = false;

  explicit Pair(std::uint16_t port)
      : host(makeEnetTransport(), GameId{}, endpoint(port)),
        guest(makeEnetTransport(), GameId{}, endpoint(port)) {
    if (!host.create("bench", 0, "host", false)) return;
    std::atomic<bool> done = false;
    std::thread serve([&] {
      while (!done) {
        host.service();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
    const std::vector<FoundSession> found = guest.find(300);
    ready = !found.empty() && guest.join(found[0], "guest", 3000);
    done = true;
    serve.join();
    // Both know each other once the host's news of the join has arrived.
    for (int i = 0; i < 2000 && guest.players().size() < 2; ++i) {
      host.service();
      guest.service();
    }
    ready = ready && host.players().size() == 2 && guest.players().size() == 2;
  }
  static Endpoint endpoint(std::uint16_t port) {
    return {{htonl(INADDR_LOOPBACK), port},
            {htonl(INADDR_LOOPBACK), port},
            {htonl(INADDR_LOOPBACK), static_cast<std::uint16_t>(port + 1)},
            false};
  }
};

// Services `receiver` (and `other`) until its inbox holds `count` blocks; false after a second.
bool await(Session& receiver, Session& other, std::size_t count) {
  for (long spins = 0; receiver.inbox().size() < count; ++spins) {
    receiver.service();
    other.service();
    if (spins > 2000000) return false;
  }
  return true;
}

void BM_GuaranteedRoundTrip(benchmark::State& state) {
  Pair pair(41730);
  if (!pair.ready) return state.SkipWithError("no session on the loopback");
  const std::int32_t hostId = pair.host.ownId();
  const std::int32_t guestId = pair.guest.ownId();
  const TMess ping{0, kKindUserMessage, 1, tessaly::script::RValue(1.0)};
  for (auto _ : state) {
    pair.host.send(guestId, ping, true);
    if (!await(pair.guest, pair.host, 1)) return state.SkipWithError("ping lost");
    pair.guest.inbox().clear();
    pair.guest.send(hostId, ping, true);
    if (!await(pair.host, pair.guest, 1)) return state.SkipWithError("pong lost");
    pair.host.inbox().clear();
  }
}
BENCHMARK(BM_GuaranteedRoundTrip)->UseRealTime();

// Batches of small messages from the joined player to the host, guaranteed or not.
void BM_MessagesOneWay(benchmark::State& state) {
  const bool guaranteed = state.range(0) != 0;
  Pair pair(static_cast<std::uint16_t>(41740 + state.range(0) * 4));
  if (!pair.ready) return state.SkipWithError("no session on the loopback");
  const std::int32_t hostId = pair.host.ownId();
  constexpr std::size_t kBatch = 500;
  const TMess small{0, kKindUserMessage, 7, tessaly::script::RValue(3.0)};
  for (auto _ : state) {
    for (std::size_t i = 0; i < kBatch; ++i) pair.guest.send(hostId, small, guaranteed);
    pair.guest.service();
    if (!await(pair.host, pair.guest, kBatch)) return state.SkipWithError("messages lost");
    pair.host.inbox().clear();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBatch));
}
BENCHMARK(BM_MessagesOneWay)->Arg(1)->Arg(0)->UseRealTime();

}  // namespace
