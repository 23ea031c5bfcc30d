#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "base/Bytes.h"

namespace tessaly::multiplayer {

// An IPv4 endpoint; `host` in network byte order.
struct NetAddress {
  std::uint32_t host = 0;
  std::uint16_t port = 0;
  bool operator==(const NetAddress&) const = default;
};

using PeerHandle = std::uint32_t;

struct NetEvent {
  enum class Kind { Connected, Disconnected, Received };
  Kind kind = Kind::Received;
  PeerHandle peer = 0;
  base::Bytes data;
  bool reliable = false;
};

// What the session logic needs of the network: connections to peers carrying reliable-ordered
// and unreliable frames, and loose datagrams for finding sessions. Nothing here ever blocks
// longer than the time-out it is given.
class Transport {
 public:
  virtual ~Transport() = default;
  // Starts accepting and making connections at `local` (port 0: any free port).
  virtual bool open(NetAddress local) = 0;
  virtual std::uint16_t localPort() const = 0;
  virtual std::optional<PeerHandle> connect(NetAddress remote) = 0;
  virtual bool send(PeerHandle peer, base::ByteView frame, bool reliable) = 0;
  // Lets the peer go once what was sent to it is on its way.
  virtual void disconnect(PeerHandle peer) = 0;
  virtual NetAddress peerAddress(PeerHandle peer) const = 0;
  // The next event, waiting at most `timeoutMs` for one.
  virtual std::optional<NetEvent> poll(int timeoutMs) = 0;
  virtual void flush() = 0;

  // Datagrams: a socket of their own, bound to `local`, allowed to broadcast.
  virtual bool openDatagrams(NetAddress local) = 0;
  virtual bool sendDatagram(NetAddress to, base::ByteView data) = 0;
  virtual std::optional<base::Bytes> receiveDatagram(NetAddress& from) = 0;
};

// The transport over ENet.
std::unique_ptr<Transport> makeEnetTransport();

}  // namespace tessaly::multiplayer
