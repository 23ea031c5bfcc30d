#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "multiplayer/Frames.h"
#include "multiplayer/TMess.h"
#include "multiplayer/Transport.h"

namespace tessaly::multiplayer {

// Sessions are looked for at the datagram port, one above the session port.
inline constexpr std::uint16_t kDefaultPort = 25510;
// Received blocks wait here until the game processes them; beyond this many, more are dropped,
// so a flood costs bounded memory whether or not the game reads its messages.
inline constexpr std::size_t kMaxInbox = 8192;

struct FoundSession {
  SessionId id{};
  std::string name;
  NetAddress host;  // where its host accepts players
};

// Where sessions are looked for and made: the address text of mplay_init_tcpip.
struct Endpoint {
  NetAddress target;       // a host, or a broadcast address
  NetAddress local;        // what our connections bind to: loopback when the target is, else any
  NetAddress finders;      // where a host hears finders: the target itself when on the loopback
  bool broadcast = false;  // a finder then waits for every answer, not only the first
};
// The first IPv4 address of this machine's name, as text; "" when the name does not resolve.
std::string localAddressText();
// "host", "host:port", or "" for the local network; nothing when the host cannot be resolved.
std::optional<Endpoint> parseEndpoint(std::string_view text);

enum class SessionRole { None = 0, Host = 1, Joined = 2 };

// This copy's part in a session, over a transport. The host holds the player list and passes
// every message on (players talk only to the host), so a joined copy trusts nothing that does
// not come from its host, and the host trusts nothing a peer says about who it is.
class Session {
 public:
  Session(std::unique_ptr<Transport> transport, GameId game, Endpoint endpoint);
  ~Session();

  std::vector<FoundSession> find(int timeoutMs);
  bool create(const std::string& name, std::int32_t maxPlayers, const std::string& playerName,
              bool hostMayMove);
  bool join(const FoundSession& session, const std::string& playerName, int timeoutMs);
  // Leaves the session; when the host may move, the longest-present player takes over.
  void end();

  SessionRole role() const { return role_; }
  std::int32_t ownId() const { return ownId_; }
  // The own player first, then the others in the order they joined.
  std::vector<PlayerEntry> players() const;
  // To one player, or to every other player when `to` is 0.
  bool send(std::int32_t to, const TMess& message, bool guaranteed);

  // Handles whatever the network brought, without waiting.
  void service();
  std::deque<TMess>& inbox() { return inbox_; }

 private:
  struct Remote {
    PlayerEntry entry;
    PeerHandle peer = 0;  // the host's connection to it; unused on a joined copy
  };
  void handle(NetEvent& event);
  void hostReceived(PeerHandle peer, Frame& frame, bool reliable);
  void joinedReceived(PeerHandle peer, Frame& frame);
  void admit(PeerHandle peer, const Frame& join);
  void route(std::int32_t from, std::int32_t to, const base::Bytes& block, bool reliable, PeerHandle except);
  void deliver(std::int32_t from, base::ByteView block);
  void removeRemote(std::int32_t id);
  void answerFinders();
  void moveHostTo(const Frame& moved);
  void becomeHost();
  bool sendFrame(PeerHandle peer, const Frame& f, bool reliable);
  void broadcast(const Frame& f, PeerHandle except, bool reliable = true);
  Remote* remote(std::int32_t id);
  Remote* remoteAt(PeerHandle peer);
  void reset();

  std::unique_ptr<Transport> transport_;
  GameId game_;
  Endpoint endpoint_;
  bool opened_ = false;
  SessionRole role_ = SessionRole::None;
  SessionId session_{};
  std::string name_;
  std::uint32_t maxPlayers_ = 0;
  bool hostMayMove_ = false;
  std::int32_t ownId_ = 0;
  std::string ownName_;
  std::vector<Remote> remotes_;
  std::int32_t nextId_ = 0;
  std::set<std::int32_t> returning_;  // players of a moved host expected back
  // Joined copy: the connection to the host and what it answered.
  PeerHandle hostPeer_ = 0;
  std::int32_t hostId_ = 0;
  bool hostConnected_ = false;
  bool refused_ = false;
  bool rejoining_ = false;  // connecting to a moved host
  std::deque<TMess> inbox_;
};

}  // namespace tessaly::multiplayer
