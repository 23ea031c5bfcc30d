/*
 * Runs one multiplayer session over a Transport, either as the host that relays every frame or as
 * a joined player that talks only to the host. Players find hosts with a Discover datagram sent to
 * the target's port plus one, then join over the transport; after that every Data frame passes
 * through the host's route, which delivers locally and forwards to one remote or to all. service
 * must be called regularly: it answers finders, handles a bounded number of transport events and
 * flushes. When a host that allows it leaves, it names an heir; the heir becomes host, and the
 * others reconnect with a Join carrying their old id, staying in returning_ until they arrive.
 */
#include "multiplayer/Session.h"

#include <algorithm>
#include <random>

#include "platform/Clock.h"

namespace tessaly::multiplayer {

namespace {

// One service handles at most this many events, so a flooding peer cannot hold the game's step.
constexpr int kMaxEventsPerService = 4096;
// At most this many finder datagrams are answered per service.
constexpr int kMaxDatagramsPerService = 64;

std::int64_t nowMs() {
  return platform::nowMicroseconds() / 1000;
}

// Each byte takes the low 8 bits of one random_device draw.
std::array<std::uint8_t, 16> randomId() {
  std::random_device device;
  std::array<std::uint8_t, 16> id{};
  for (auto& b : id) b = static_cast<std::uint8_t>(device());
  return id;
}

}  // namespace

Session::Session(std::unique_ptr<Transport> transport, GameId game, Endpoint endpoint)
    : transport_(std::move(transport)), game_(game), endpoint_(endpoint) {}

Session::~Session() {
  // Destroying a session announces the departure just as end does.
  end();
}

std::vector<FoundSession> Session::find(int timeoutMs) {
  std::vector<FoundSession> found;
  // Answers come back to the finder's own datagram socket, on any free port.
  NetAddress local = endpoint_.local;
  local.port = 0;
  // A separate transport keeps the answers apart from this session's own datagram socket; it
  // closes when find returns.
  std::unique_ptr<Transport> finder = makeEnetTransport();
  if (!finder->openDatagrams(local)) return found;
  Frame ask;
  ask.kind = FrameKind::Discover;
  ask.game = game_;
  // Finds are sent to the target's port plus one, where a host's finders socket listens; port 7000
  // is asked at 7001.
  const NetAddress to{endpoint_.target.host, static_cast<std::uint16_t>(endpoint_.target.port + 1)};
  if (!finder->sendDatagram(to, encodeFrame(ask))) return found;
  const std::int64_t deadline = nowMs() + timeoutMs;
  while (nowMs() < deadline) {
    service();  // our own session, if we hold one, keeps answering meanwhile
    NetAddress from;
    std::optional<base::Bytes> data = finder->receiveDatagram(from);
    if (!data) {
      // With nothing waiting, a 1 ms sleep keeps the loop from spinning.
      platform::sleepMicroseconds(1000);
      continue;
    }
    const std::optional<Frame> info = decodeFrame(*data);
    if (!info || info->kind != FrameKind::SessionInfo || info->game != game_) continue;
    // A host that answers twice is listed once, keyed by session id.
    if (std::any_of(found.begin(), found.end(), [&](const FoundSession& s) { return s.id == info->session; }))
      continue;
    // The address comes from the answer's sender and the port from the answer itself, since the
    // reply leaves from the datagram socket, not from the session's port.
    found.push_back({info->session, info->name, {from.host, info->port}});
    // A single-host target ends the wait at the first valid answer; a broadcast target waits out
    // the whole timeout.
    if (!endpoint_.broadcast) break;
  }
  return found;
}

bool Session::create(const std::string& name, std::int32_t maxPlayers, const std::string& playerName,
                     bool hostMayMove) {
  if (role_ != SessionRole::None) return false;
  // The transport opens once per Session and stays open across sessions, so a later create or join
  // reuses it.
  if (!opened_) {
    if (!transport_->open(endpoint_.local)) return false;
    opened_ = true;
  }
  // Without the finders' socket the session still takes players who know its address.
  transport_->openDatagrams(endpoint_.finders);
  reset();
  role_ = SessionRole::Host;
  session_ = randomId();
  name_ = name.substr(0, kMaxNameLength);
  // A limit of 0 or a negative one means no limit.
  maxPlayers_ = maxPlayers > 0 ? static_cast<std::uint32_t>(maxPlayers) : 0;
  hostMayMove_ = hostMayMove;
  // Ids start somewhere random so that ids of an earlier session rarely mean someone now.
  const std::array<std::uint8_t, 16> r = randomId();
  // A start from 1 to 0x400000 (22 random bits plus one); bytes 0x34, 0x12 and 0x05 give 0x051235,
  // which the host takes, and joiners get the ids after it.
  nextId_ = ((r[0] | r[1] << 8 | r[2] << 16) & 0x3fffff) + 1;
  ownId_ = nextId_++;
  ownName_ = playerName.substr(0, kMaxNameLength);
  return true;
}

bool Session::join(const FoundSession& found, const std::string& playerName, int timeoutMs) {
  if (role_ != SessionRole::None) return false;
  if (!opened_) {
    NetAddress local = endpoint_.local;
    // A joiner binds any free port; only a host needs the configured one.
    local.port = 0;
    if (!transport_->open(local)) return false;
    opened_ = true;
  }
  reset();
  const std::optional<PeerHandle> peer = transport_->connect(found.host);
  if (!peer) return false;
  hostPeer_ = *peer;
  role_ = SessionRole::Joined;
  session_ = found.id;
  ownName_ = playerName.substr(0, kMaxNameLength);
  Frame ask;
  ask.kind = FrameKind::Join;
  ask.game = game_;
  ask.session = session_;
  ask.name = ownName_;
  bool asked = false;
  const std::int64_t deadline = nowMs() + timeoutMs;
  // Waits until the Welcome sets ownId_, a Refused arrives or time runs out; the Join is sent
  // once, only after the Connected event.
  while (nowMs() < deadline && ownId_ == 0 && !refused_) {
    if (hostConnected_ && !asked) asked = sendFrame(hostPeer_, ask, true);
    // poll(1) waits at most 1 ms per round, so the deadline is checked often.
    if (std::optional<NetEvent> e = transport_->poll(1)) handle(*e);
  }
  if (ownId_ != 0) return true;
  // On failure the half-made connection is let go and the state cleared, so a new create or join
  // may follow.
  transport_->disconnect(hostPeer_);
  transport_->flush();
  reset();
  return false;
}

void Session::end() {
  // A host that is alone sends nothing.
  if (role_ == SessionRole::Host && !remotes_.empty()) {
    Frame last;
    // The heir is the longest-present player that is connected to us now.
    const auto heir = std::find_if(remotes_.begin(), remotes_.end(),
                                   [&](const Remote& r) { return !returning_.contains(r.entry.id); });
    if (hostMayMove_ && heir != remotes_.end()) {
      last.kind = FrameKind::HostMoved;
      last.player = heir->entry.id;
      const NetAddress at = transport_->peerAddress(heir->peer);
      last.address = at.host;
      last.port = at.port;
    } else {
      last.kind = FrameKind::Leave;
    }
    // ~0 matches no peer index, so the last frame goes to every remote that is not still expected
    // back.
    broadcast(last, ~PeerHandle{0});
    for (const Remote& r : remotes_)
      if (!returning_.contains(r.entry.id)) transport_->disconnect(r.peer);
  } else if (role_ == SessionRole::Joined) {
    sendFrame(hostPeer_, Frame{.kind = FrameKind::Leave}, true);
    transport_->disconnect(hostPeer_);
  }
  // Flushing before reset makes the goodbye frames leave even if nothing services the transport
  // afterwards.
  transport_->flush();
  reset();
}

// Only membership state is cleared; the transport, opened_, the session id, names, the limit and
// nextId_ are kept.
void Session::reset() {
  role_ = SessionRole::None;
  remotes_.clear();
  returning_.clear();
  ownId_ = 0;
  hostId_ = 0;
  hostConnected_ = false;
  refused_ = false;
  rejoining_ = false;
}

std::vector<PlayerEntry> Session::players() const {
  std::vector<PlayerEntry> list;
  if (role_ == SessionRole::None) return list;
  // The own player comes first and then the remotes in arrival order; Welcome sends the list in
  // this order.
  list.push_back({ownId_, ownName_});
  for (const Remote& r : remotes_) list.push_back(r.entry);
  return list;
}

bool Session::send(std::int32_t to, const TMess& message, bool guaranteed) {
  // A joiner cannot send before its Welcome gives it an id.
  if (role_ == SessionRole::None || ownId_ == 0) return false;
  const base::Bytes block = encodeMessage(message);
  // Messages to oneself never touch the network.
  if (to == ownId_) {
    deliver(ownId_, block);
    return true;
  }
  // An addressee must be a listed player, or 0 for everyone.
  if (to != 0 && !remote(to)) return false;
  if (role_ == SessionRole::Host) {
    // The host routes its own messages the same way it routes others' messages, excluding no peer.
    route(ownId_, to, block, guaranteed, ~PeerHandle{0});
    return true;
  }
  Frame data;
  data.kind = FrameKind::Data;
  data.player = ownId_;
  data.target = to;
  data.block = block;
  // Fails while the connection to the host is down, for example during a host move.
  return hostConnected_ && sendFrame(hostPeer_, data, guaranteed);
}

void Session::service() {
  if (!opened_) return;
  // Only a host answers finds.
  if (role_ == SessionRole::Host) answerFinders();
  for (int i = 0; i < kMaxEventsPerService; ++i) {
    // poll(0) never waits, so service returns once the backlog is drained or the cap is reached.
    std::optional<NetEvent> e = transport_->poll(0);
    if (!e) break;
    handle(*e);
  }
  transport_->flush();
}

void Session::answerFinders() {
  for (int i = 0; i < kMaxDatagramsPerService; ++i) {
    NetAddress from;
    const std::optional<base::Bytes> data = transport_->receiveDatagram(from);
    if (!data) return;
    const std::optional<Frame> ask = decodeFrame(*data);
    if (!ask || ask->kind != FrameKind::Discover || ask->game != game_) continue;
    Frame info;
    info.kind = FrameKind::SessionInfo;
    info.game = game_;
    info.session = session_;
    // This is the session port, which find pairs with the sender address of this datagram.
    info.port = transport_->localPort();
    // The count includes the host itself.
    info.count = static_cast<std::uint32_t>(remotes_.size() + 1);
    info.limit = maxPlayers_;
    info.name = name_;
    transport_->sendDatagram(from, encodeFrame(info));
  }
}

void Session::handle(NetEvent& event) {
  switch (event.kind) {
    case NetEvent::Kind::Connected:
      if (role_ == SessionRole::Host) return;  // a player from its Join on
      if (role_ == SessionRole::None || event.peer != hostPeer_) {
        // Only a host takes connections; a stranger would only hold a place.
        transport_->disconnect(event.peer);
        return;
      }
      hostConnected_ = true;
      // After a host move the Join with the old id waits for this event, since the new connection
      // could not carry it earlier.
      if (rejoining_) {
        rejoining_ = false;
        Frame back;
        back.kind = FrameKind::Join;
        back.game = game_;
        back.session = session_;
        back.player = ownId_;
        back.name = ownName_;
        sendFrame(hostPeer_, back, true);
      }
      return;
    case NetEvent::Kind::Disconnected:
      if (role_ == SessionRole::Host) {
        // A peer that never joined, or a returning player not yet back, matches no remote and is
        // ignored.
        if (Remote* r = remoteAt(event.peer)) removeRemote(r->entry.id);
      } else if (role_ == SessionRole::Joined && event.peer == hostPeer_) {
        // The host is gone without handing over: everyone else went with it.
        hostConnected_ = false;
        remotes_.clear();
      }
      return;
    case NetEvent::Kind::Received:
      break;
  }
  // Malformed frames and frames of another version are dropped.
  std::optional<Frame> frame = decodeFrame(event.data);
  if (!frame) return;
  if (role_ == SessionRole::Host)
    hostReceived(event.peer, *frame, event.reliable);
  else if (role_ == SessionRole::Joined && event.peer == hostPeer_)
    joinedReceived(event.peer, *frame);
}

void Session::hostReceived(PeerHandle peer, Frame& frame, bool reliable) {
  Remote* sender = remoteAt(peer);
  // A Join from a peer that is already a player is ignored.
  if (frame.kind == FrameKind::Join) {
    if (!sender) admit(peer, frame);
    return;
  }
  if (!sender) return;  // not a player of this session
  const std::int32_t from = sender->entry.id;
  if (frame.kind == FrameKind::Data) {
    // The frame's own sender field is ignored; the id comes from the connection, so one player
    // cannot speak as another.
    route(from, frame.target, frame.block, reliable, peer);
  } else if (frame.kind == FrameKind::Leave) {
    removeRemote(from);
    transport_->disconnect(peer);
  }
}

void Session::admit(PeerHandle peer, const Frame& join) {
  // The host counts toward the limit: with a limit of 4 and three remotes, 3 + 1 >= 4 means the
  // session is full.
  const bool full = maxPlayers_ > 0 && remotes_.size() + 1 >= maxPlayers_;
  // erase both tests the id and consumes its mark, so an old id is accepted back only once.
  const bool returning = join.player != 0 && returning_.erase(join.player) == 1;
  // Refuses a wrong game or session, a nonzero id that is not expected back, or a new player once
  // the limit or the 256-entry list cap is reached; returning players are not held to the limits.
  if (join.game != game_ || join.session != session_ || (join.player != 0 && !returning) ||
      (!returning && (full || remotes_.size() + 1 >= kMaxListedPlayers))) {
    sendFrame(peer, Frame{.kind = FrameKind::Refused}, true);
    transport_->disconnect(peer);
    return;
  }
  Remote r;
  // Returning players keep their id; new ones take the next id from nextId_.
  r.entry = {returning ? join.player : nextId_++, join.name};
  r.peer = peer;
  if (returning) {
    // Already listed since the move; only its connection is new.
    if (Remote* known = remote(join.player)) known->peer = peer;
  } else {
    Frame joined;
    joined.kind = FrameKind::PlayerJoined;
    joined.player = r.entry.id;
    joined.name = r.entry.name;
    // Sent before the newcomer is listed and with its peer excluded, so the newcomer gets no news
    // of itself.
    broadcast(joined, peer);
    remotes_.push_back(r);
  }
  Frame welcome;
  welcome.kind = FrameKind::Welcome;
  welcome.session = session_;
  welcome.player = r.entry.id;
  welcome.target = ownId_;
  welcome.flag = hostMayMove_;
  // The list holds the host first and also the joiner, who drops its own entry on receipt.
  welcome.players = players();
  sendFrame(peer, welcome, true);
}

void Session::joinedReceived(PeerHandle, Frame& frame) {
  switch (frame.kind) {
    case FrameKind::Welcome: {
      // A Welcome for another session or one carrying id 0 is ignored.
      if (frame.session != session_ || frame.player == 0) return;
      ownId_ = frame.player;
      hostId_ = frame.target;
      hostMayMove_ = frame.flag;
      remotes_.clear();
      for (const PlayerEntry& p : frame.players)
        if (p.id != ownId_ && p.id != 0 && !remote(p.id)) remotes_.push_back({p, 0});
      return;
    }
    case FrameKind::Refused:
      refused_ = true;
      return;
    case FrameKind::PlayerJoined:
      // The remote list is capped at kMaxListedPlayers entries.
      if (frame.player != 0 && frame.player != ownId_ && !remote(frame.player) &&
          remotes_.size() < kMaxListedPlayers)
        remotes_.push_back({{frame.player, frame.name}, 0});
      return;
    case FrameKind::PlayerLeft:
      removeRemote(frame.player);
      return;
    case FrameKind::Data:
      // Data is delivered under the sender id the host put into the frame.
      if (ownId_ != 0 && (frame.target == 0 || frame.target == ownId_)) deliver(frame.player, frame.block);
      return;
    case FrameKind::Leave:
      // The host ended the session without an heir; only the list is cleared here, and the role
      // stays Joined.
      remotes_.clear();
      return;
    case FrameKind::HostMoved:
      moveHostTo(frame);
      return;
    default:
      return;
  }
}

// The host that leaves names its heir; the heir takes the host's part, the others connect to it
// and come back under their own ids.
void Session::moveHostTo(const Frame& moved) {
  // Ignored unless the Welcome allowed moves and the heir is this player or one that is listed.
  if (!hostMayMove_ || ownId_ == 0 || (moved.player != ownId_ && !remote(moved.player))) return;
  removeRemote(hostId_);
  transport_->disconnect(hostPeer_);
  hostConnected_ = false;
  if (moved.player == ownId_) return becomeHost();
  hostId_ = moved.player;
  // The heir's address is the one the old host saw for it.
  const std::optional<PeerHandle> peer = transport_->connect({moved.address, moved.port});
  if (!peer) {
    // Without a connection to the heir, no other player can be reached.
    remotes_.clear();
    return;
  }
  hostPeer_ = *peer;
  rejoining_ = true;  // the Join goes out when the connection stands
}

void Session::becomeHost() {
  role_ = SessionRole::Host;
  hostId_ = ownId_;
  // New ids start above every known id: an own id of 12 with remotes 10 and 15 gives 16.
  nextId_ = ownId_ + 1;
  for (Remote& r : remotes_) {
    // Every remote is expected back; until its Join arrives it stays listed but receives no
    // frames.
    returning_.insert(r.entry.id);
    nextId_ = std::max(nextId_, r.entry.id + 1);
  }
  // Finders reach the first host's port; the heir is found by those who know its address.
  transport_->openDatagrams(
      {endpoint_.finders.host, static_cast<std::uint16_t>(transport_->localPort() + 1)});
}

void Session::route(std::int32_t from, std::int32_t to, const base::Bytes& block, bool reliable,
                    PeerHandle except) {
  // Blocks that do not decode as a message are neither delivered nor forwarded.
  if (!decodeMessage(block)) return;
  Frame data;
  data.kind = FrameKind::Data;
  data.player = from;
  data.target = to;
  data.block = block;
  if (to == 0) {
    // For everyone, the host keeps a copy unless it was the sender, and every remote except the
    // sending peer gets the frame.
    if (from != ownId_) deliver(from, block);
    broadcast(data, except, reliable);
  } else if (to == ownId_) {
    deliver(from, block);
  } else if (Remote* r = remote(to); r && !returning_.contains(to)) {
    sendFrame(r->peer, data, reliable);
  }
}

void Session::deliver(std::int32_t from, base::ByteView block) {
  std::optional<TMess> m = decodeMessage(block);
  // Once kMaxInbox messages are waiting, new ones are dropped.
  if (!m || inbox_.size() >= kMaxInbox) return;
  // The sender is set from routing, whatever the block itself held.
  m->player = from;
  inbox_.push_back(std::move(*m));
}

void Session::removeRemote(std::int32_t id) {
  const auto it =
      std::find_if(remotes_.begin(), remotes_.end(), [&](const Remote& r) { return r.entry.id == id; });
  if (it == remotes_.end()) return;
  const PeerHandle peer = it->peer;
  remotes_.erase(it);
  returning_.erase(id);
  // Only a host tells the others; a joiner just updates its own list.
  if (role_ != SessionRole::Host) return;
  Frame left;
  left.kind = FrameKind::PlayerLeft;
  left.player = id;
  broadcast(left, peer);
}

bool Session::sendFrame(PeerHandle peer, const Frame& f, bool reliable) {
  return transport_->send(peer, encodeFrame(f), reliable);
}

void Session::broadcast(const Frame& f, PeerHandle except, bool reliable) {
  const base::Bytes bytes = encodeFrame(f);
  for (const Remote& r : remotes_)
    if (r.peer != except && !returning_.contains(r.entry.id)) transport_->send(r.peer, bytes, reliable);
}

Session::Remote* Session::remote(std::int32_t id) {
  for (Remote& r : remotes_)
    if (r.entry.id == id) return &r;
  return nullptr;
}

Session::Remote* Session::remoteAt(PeerHandle peer) {
  // A joiner maps no peer handle to a player, so its lookups always fail.
  if (role_ != SessionRole::Host) return nullptr;
  for (Remote& r : remotes_)
    if (r.peer == peer && !returning_.contains(r.entry.id)) return &r;
  return nullptr;
}

}  // namespace tessaly::multiplayer
