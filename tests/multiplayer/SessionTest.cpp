/*
 * Runs two or three copies of a game in one process and drives them over loopback through the
 * mplay_ script functions. Each Copy has its own runtime and is serviced by hand. `until` services
 * a set of copies in turn until a condition holds. Session finding blocks the caller, so while a
 * guest finds and joins, the host is serviced on a second thread. The tests cover joining, player
 * lists, messages both ways, shared data, players leaving, the host handing over, and foreign
 * games or raw peers being ignored.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "FreePort.h"
#include "functions/FunctionFixture.h"
#include "multiplayer/Frames.h"
#include "multiplayer/Multiplayer.h"
#include "multiplayer/MultiplayerSubsystem.h"

namespace tessaly::multiplayer::test {
namespace {

using functions::Args;

// One copy of a game: a runtime of its own with the mplay_ functions, called by name.
class Copy : public functions::FunctionFixture {
 public:
  // Installs only the multiplayer subsystem and sets the game id, which must match for copies to
  // find each other. The find timeout is cut to 300 ms so failed finds return quickly.
  explicit Copy(GameId game) {
    runtime::install(rt, {&kSubsystem});
    multiplayer(rt).game = game;
    multiplayer(rt).findTimeoutMs = 300;
  }
  // Copy derives from a test fixture only for its runtime, so it has an empty test body.
  void TestBody() override {}
  script::RValue operator()(std::string_view name, Args args = {}) { return call(name, args); }
  double real(std::string_view name, Args args = {}) { return call(name, args).real; }
  std::string text(std::string_view name, Args args = {}) { return call(name, args).str.str(); }
  // Nothing arrives or is answered unless this is called.
  void service() { multiplayer(rt).service(rt); }
};

GameId gameId(std::uint8_t b) {
  GameId g{};
  g.fill(b);
  return g;
}

// Services every copy until `done` holds, for at most two seconds.
bool until(std::initializer_list<Copy*> copies, const std::function<bool()>& done) {
  // 2000 rounds with a 1 ms sleep in each.
  for (int i = 0; i < 2000; ++i) {
    for (Copy* c : copies) c->service();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

class Sessions : public ::testing::Test {
 protected:
  void SetUp() override {
    // The port and the one above it must both be free. A 0 means none was found in 200 tries.
    port = freeSessionPort();
    ASSERT_NE(port, 0);
    address = "127.0.0.1:" + std::to_string(port);
  }
  // Host creates "table", guest finds and joins it.
  void startSession(Copy& host, Copy& guest) {
    ASSERT_EQ(host.real("mplay_init_tcpip", {address.c_str()}), 1);
    ASSERT_EQ(host.real("mplay_session_create", {"table", 0, "ann"}), 1);
    ASSERT_EQ(guest.real("mplay_init_tcpip", {address.c_str()}), 1);
    // Finding waits for the answer, which the host gives only while it is serviced.
    std::atomic<bool> done = false;
    // The thread keeps servicing the host until the guest has found and joined.
    std::thread hostSide([&] { until({&host}, [&] { return done.load(); }); });
    const double found = guest.real("mplay_session_find");
    // Joins only when a session was found, so a failed find still reaches the join of the thread.
    const double joined = found == 1 ? guest.real("mplay_session_join", {0, "bob"}) : 0;
    done = true;
    // The thread is joined before any ASSERT can return, since a joinable std::thread being
    // destroyed ends the program.
    hostSide.join();
    ASSERT_EQ(found, 1);
    EXPECT_EQ(guest.text("mplay_session_name", {0}), "table");
    ASSERT_EQ(joined, 1);
  }
  std::uint16_t port = 0;
  std::string address;
};

TEST_F(Sessions, JoinListPlayersAndExchangeMessagesBothWays) {
  Copy host(gameId(1)), guest(gameId(1));
  startSession(host, guest);
  // A host reports status 1 and a guest status 2.
  EXPECT_EQ(host.real("mplay_session_status"), 1);
  EXPECT_EQ(guest.real("mplay_session_status"), 2);
  // The host sees bob only after servicing the join.
  ASSERT_TRUE(until({&host, &guest}, [&] { return host.real("mplay_player_find") == 2; }));
  ASSERT_EQ(guest.real("mplay_player_find"), 2);
  EXPECT_EQ(host.text("mplay_player_name", {0}), "ann");
  EXPECT_EQ(host.text("mplay_player_name", {1}), "bob");
  EXPECT_EQ(guest.text("mplay_player_name", {0}), "bob");  // the own player first
  const double annId = host.real("mplay_player_id", {0});
  const double bobId = guest.real("mplay_player_id", {0});
  EXPECT_EQ(guest.real("mplay_player_id", {1}), annId);
  // An index past the player list gives id 0 and an empty name.
  EXPECT_EQ(guest.real("mplay_player_id", {2}), 0);
  EXPECT_EQ(guest.text("mplay_player_name", {2}), "");

  EXPECT_EQ(host.real("mplay_message_send_guaranteed", {bobId, 5, "hello"}), 1);
  // Players can be addressed by name as well as by id.
  EXPECT_EQ(host.real("mplay_message_send_guaranteed", {"bob", 6, 2.5}), 1);  // by name
  // An unknown name sends nothing and returns 0.
  EXPECT_EQ(host.real("mplay_message_send", {"nobody", 6, 2.5}), 0);
  EXPECT_EQ(guest.real("mplay_message_send_guaranteed", {0, 7, 1.0}), 1);
  ASSERT_TRUE(until({&host, &guest}, [&] { return guest.real("mplay_message_count", {0}) == 2; }));
  ASSERT_EQ(guest.real("mplay_message_receive", {annId}), 1);
  EXPECT_EQ(guest.real("mplay_message_id"), 5);
  EXPECT_EQ(guest.text("mplay_message_value"), "hello");
  EXPECT_EQ(guest.real("mplay_message_player"), annId);
  EXPECT_EQ(guest.text("mplay_message_name"), "ann");
  ASSERT_EQ(guest.real("mplay_message_receive", {"ann"}), 1);
  EXPECT_EQ(guest.real("mplay_message_value"), 2.5);
  // Both of ann's messages were taken, so nothing is left to receive.
  EXPECT_EQ(guest.real("mplay_message_receive", {0}), 0);
  ASSERT_TRUE(until({&host, &guest}, [&] { return host.real("mplay_message_receive", {0}) == 1; }));
  EXPECT_EQ(host.real("mplay_message_id"), 7);
  EXPECT_EQ(host.real("mplay_message_player"), bobId);

  // Unguaranteed messages arrive too on a quiet loopback.
  EXPECT_EQ(guest.real("mplay_message_send", {annId, 8, 3.0}), 1);
  EXPECT_TRUE(until({&host, &guest}, [&] { return host.real("mplay_message_count", {bobId}) == 1; }));
  // Clearing bob's messages empties the host's queue.
  host("mplay_message_clear", {bobId});
  EXPECT_EQ(host.real("mplay_message_count", {0}), 0);
}

TEST_F(Sessions, SharedDataReachesEveryPlayer) {
  Copy host(gameId(1)), guest(gameId(1));
  startSession(host, guest);
  // The writer reads its own value at once, while the other copy sees it only after servicing.
  EXPECT_EQ(host.real("mplay_data_write", {3, 42.0}), 1);
  // Indices above 1000000 or below 0 are refused, and 1000000 itself is accepted.
  EXPECT_EQ(host.real("mplay_data_write", {1000001, 1.0}), 0);
  EXPECT_EQ(host.real("mplay_data_write", {-1, 1.0}), 0);
  guest("mplay_data_mode", {0});
  EXPECT_EQ(guest.real("mplay_data_write", {1000000, "far"}), 1);
  EXPECT_EQ(host.real("mplay_data_read", {3}), 42);
  ASSERT_TRUE(until({&host, &guest}, [&] { return guest.real("mplay_data_read", {3}) == 42; }));
  ASSERT_TRUE(until({&host, &guest}, [&] { return host.text("mplay_data_read", {1000000}) == "far"; }));
  // Indices never written read as 0.
  EXPECT_EQ(host.real("mplay_data_read", {2}), 0);
  EXPECT_EQ(host.real("mplay_data_read", {1000001}), 0);
}

TEST_F(Sessions, APlayerLeavingIsSeenAndAHostThatMayMoveHandsOver) {
  Copy host(gameId(1)), guest(gameId(1)), third(gameId(1));
  // The mode is set before the session is created, so the host may hand over.
  host("mplay_session_mode", {1});
  startSession(host, guest);
  ASSERT_EQ(third.real("mplay_init_tcpip", {address.c_str()}), 1);
  std::atomic<bool> done = false;
  // Host and guest are both serviced while the third copy joins, so the guest also learns of it.
  std::thread hostSide([&] { until({&host, &guest}, [&] { return done.load(); }); });
  const double joined =
      third.real("mplay_session_find") == 1 ? third.real("mplay_session_join", {0, "cy"}) : 0;
  done = true;
  hostSide.join();
  ASSERT_EQ(joined, 1);
  ASSERT_TRUE(until({&host, &guest, &third}, [&] { return guest.real("mplay_player_find") == 3; }));

  // Ending the session takes the third copy back to status 0, and the others drop it after
  // servicing.
  third("mplay_session_end");
  EXPECT_EQ(third.real("mplay_session_status"), 0);
  ASSERT_TRUE(until({&host, &guest}, [&] { return guest.real("mplay_player_find") == 2; }));
  EXPECT_EQ(host.real("mplay_player_find"), 2);

  // The host leaves; bob, the only one left, becomes the host.
  host("mplay_session_end");
  // Only the guest is serviced after the host leaves, and it must report itself as host.
  ASSERT_TRUE(until({&guest}, [&] { return guest.real("mplay_session_status") == 1; }));
  EXPECT_EQ(guest.real("mplay_player_find"), 1);
}

TEST_F(Sessions, OtherGamesAndStrangersAreIgnored) {
  Copy host(gameId(1)), other(gameId(2));
  ASSERT_EQ(host.real("mplay_init_tcpip", {address.c_str()}), 1);
  ASSERT_EQ(host.real("mplay_session_create", {"table", 0, "ann"}), 1);
  ASSERT_EQ(other.real("mplay_init_tcpip", {address.c_str()}), 1);
  std::atomic<bool> done = false;
  std::thread hostSide([&] { until({&host}, [&] { return done.load(); }); });
  // A host of game 1 does not answer a copy of game 2, so its find fails.
  EXPECT_EQ(other.real("mplay_session_find"), 0);
  done = true;
  hostSide.join();

  // A raw peer that never joined sends a data frame and junk: nothing reaches the host's game.
  std::unique_ptr<Transport> stranger = makeEnetTransport();
  // Port 0 lets the raw peer take any free port.
  ASSERT_TRUE(stranger->open({htonl(INADDR_LOOPBACK), 0}));
  const std::optional<PeerHandle> peer = stranger->connect({htonl(INADDR_LOOPBACK), port});
  ASSERT_TRUE(peer);
  bool connected = false;
  // The host must be serviced for the connection to complete, and the peer's events are drained on
  // each round.
  ASSERT_TRUE(until({&host}, [&] {
    while (std::optional<NetEvent> e = stranger->poll(0)) connected |= e->kind == NetEvent::Kind::Connected;
    return connected;
  }));
  Frame data{.kind = FrameKind::Data,
             .player = 1,
             .target = 0,
             .block = encodeMessage({0, kKindUserMessage, 1, script::RValue(1.0)})};
  EXPECT_TRUE(stranger->send(*peer, encodeFrame(data), true));
  // A short byte string that starts like a header but breaks off.
  EXPECT_TRUE(stranger->send(*peer, base::Bytes{'T', 'S', 'L', 'Y', 1, 8, 0xff}, true));
  stranger->flush();
  // Always false, so the host is serviced for the full two seconds before the checks.
  until({&host}, [&] {
    stranger->poll(0);
    return false;
  });
  EXPECT_EQ(host.real("mplay_message_count", {0}), 0);
  EXPECT_EQ(host.real("mplay_player_find"), 1);
}

TEST(MultiplayerFunctions, ConnectionsAndTheirAbsence) {
  Copy copy(gameId(1));
  // IPX, modem and serial connections are never made, and each returns 0.
  EXPECT_EQ(copy.real("mplay_init_ipx"), 0);
  EXPECT_EQ(copy.real("mplay_init_modem", {"", "123"}), 0);
  EXPECT_EQ(copy.real("mplay_init_serial", {1, 9600, 0, 0, 0}), 0);
  EXPECT_EQ(copy.real("mplay_connect_status"), 0);
  // Without a connection or a session every function gives 0 or "".
  EXPECT_EQ(copy.real("mplay_session_create", {"s", 0, "p"}), 0);
  EXPECT_EQ(copy.real("mplay_session_find"), 0);
  EXPECT_EQ(copy.real("mplay_player_find"), 0);
  EXPECT_EQ(copy.real("mplay_message_send", {0, 1, 1}), 0);
  EXPECT_EQ(copy.real("mplay_data_write", {0, 1}), 0);
  EXPECT_EQ(copy.text("mplay_session_name", {0}), "");
  // With no message received, the sender's name is "(unknown)".
  EXPECT_EQ(copy.text("mplay_message_name"), "(unknown)");

  // A port above 65535 or one that is not a number is refused.
  EXPECT_EQ(copy.real("mplay_init_tcpip", {"127.0.0.1:99999"}), 0);
  EXPECT_EQ(copy.real("mplay_init_tcpip", {"127.0.0.1:x"}), 0);
  EXPECT_EQ(copy.real("mplay_init_tcpip", {"127.0.0.1:4100"}), 1);
  EXPECT_EQ(copy.real("mplay_connect_status"), 2);
  // A second init while connected returns 0, as does any other kind of connection.
  EXPECT_EQ(copy.real("mplay_init_tcpip", {"127.0.0.1:4100"}), 0);  // already connected
  EXPECT_EQ(copy.real("mplay_init_ipx"), 0);
  copy("mplay_end");
  EXPECT_EQ(copy.real("mplay_connect_status"), 0);
}

}  // namespace
}  // namespace tessaly::multiplayer::test
