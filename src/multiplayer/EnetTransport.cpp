/*
 * Implements Transport on ENet. One host object carries reliable and unreliable frames to up to 64
 * peers, and a separate nonblocking datagram socket with broadcast enabled carries find traffic.
 * Peers are named outwards by their index in the host's peer array, so handles are small integers
 * that find maps back with a bounds check. open must succeed before connect, send, poll or
 * localPort do anything, and openDatagrams before either datagram call; each may open only once
 * per object. The destructor drops connected peers at once, then frees the host, the socket and
 * the library.
 */
#include <enet/enet.h>

#include "multiplayer/Transport.h"

namespace tessaly::multiplayer {

namespace {

constexpr std::size_t kMaxPeers = 64;
constexpr std::size_t kChannels = 2;  // 0 reliable and ordered, 1 unreliable
// A frame never exceeds a message block and a little; the ceilings keep a hostile peer from
// making us hold megabytes of half-received or undelivered data.
constexpr std::size_t kMaxPacket = 64 * 1024;
constexpr std::size_t kMaxWaitingData = 4 * 1024 * 1024;
constexpr std::size_t kMaxDatagram = 2048;

// No byte order changes: the host stays in network order and the port in host order, which is what
// ENet expects for both.
ENetAddress toEnet(NetAddress a) {
  ENetAddress e{};
  e.host = a.host;
  e.port = a.port;
  return e;
}

class EnetTransport final : public Transport {
 public:
  // If enet_initialize fails, both open calls refuse, and the destructor skips deinitialising.
  EnetTransport() { initialised_ = enet_initialize() == 0; }
  ~EnetTransport() override {
    if (host_) {
      // Immediate disconnects send one unacknowledged notice and free the peer without waiting,
      // because the host is destroyed right after.
      for (std::size_t i = 0; i < host_->peerCount; ++i)
        if (host_->peers[i].state == ENET_PEER_STATE_CONNECTED) enet_peer_disconnect_now(&host_->peers[i], 0);
      enet_host_destroy(host_);
    }
    if (datagrams_ != ENET_SOCKET_NULL) enet_socket_destroy(datagrams_);
    if (initialised_) enet_deinitialize();
  }

  bool open(NetAddress local) override {
    // A second open on the same object fails instead of replacing the first host.
    if (!initialised_ || host_) return false;
    const ENetAddress address = toEnet(local);
    // Zero bandwidth limits leave ENet unthrottled in both directions.
    host_ = enet_host_create(&address, kMaxPeers, kChannels, 0, 0);
    if (!host_) return false;
    host_->maximumPacketSize = kMaxPacket;
    host_->maximumWaitingData = kMaxWaitingData;
    return true;
  }

  std::uint16_t localPort() const override {
    ENetAddress a{};
    // Reports the port actually bound, which matters when open was given port 0; 0 means there is
    // no host or an error occurred.
    if (!host_ || enet_socket_get_address(host_->socket, &a) != 0) return 0;
    return a.port;
  }

  std::optional<PeerHandle> connect(NetAddress remote) override {
    if (!host_) return std::nullopt;
    const ENetAddress address = toEnet(remote);
    // The peer is only connecting at this point; the Connected event from poll tells when send
    // will accept frames for it.
    ENetPeer* peer = enet_host_connect(host_, &address, kChannels, 0);
    if (!peer) return std::nullopt;
    return handle(peer);
  }

  bool send(PeerHandle peer, base::ByteView frame, bool reliable) override {
    ENetPeer* p = find(peer);
    // Frames for a peer that is still connecting or already leaving are refused, not queued.
    if (!p || p->state != ENET_PEER_STATE_CONNECTED) return false;
    ENetPacket* packet =
        enet_packet_create(frame.data(), frame.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (!packet) return false;
    // ENet takes ownership of the packet only on success, so a refused packet is freed here.
    // Reliable frames use channel 0 and the rest use channel 1.
    if (enet_peer_send(p, reliable ? 0 : 1, packet) != 0) {
      enet_packet_destroy(packet);
      return false;
    }
    return true;
  }

  void disconnect(PeerHandle peer) override {
    // Graceful: the peer leaves after its queued outgoing data, and a Disconnected event follows
    // later from poll.
    if (ENetPeer* p = find(peer)) enet_peer_disconnect_later(p, 0);
  }

  NetAddress peerAddress(PeerHandle peer) const override {
    const ENetPeer* p = find(peer);
    // An unknown handle gives the zero address.
    return p ? NetAddress{p->address.host, p->address.port} : NetAddress{};
  }

  std::optional<NetEvent> poll(int timeoutMs) override {
    if (!host_) return std::nullopt;
    ENetEvent e;
    // A negative timeout is treated as 0, so poll never blocks then. An error and the absence of
    // an event both give nothing.
    if (enet_host_service(host_, &e, static_cast<enet_uint32>(timeoutMs > 0 ? timeoutMs : 0)) <= 0)
      return std::nullopt;
    NetEvent out;
    out.peer = handle(e.peer);
    switch (e.type) {
      case ENET_EVENT_TYPE_CONNECT:
        out.kind = NetEvent::Kind::Connected;
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        out.kind = NetEvent::Kind::Disconnected;
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        out.kind = NetEvent::Kind::Received;
        // The bytes are copied out before the packet is destroyed, so the event owns its data.
        out.data.assign(e.packet->data, e.packet->data + e.packet->dataLength);
        out.reliable = (e.packet->flags & ENET_PACKET_FLAG_RELIABLE) != 0;
        enet_packet_destroy(e.packet);
        break;
      // Any other event type is reported to the caller exactly as if there were no event.
      default:
        return std::nullopt;
    }
    return out;
  }

  void flush() override {
    if (host_) enet_host_flush(host_);
  }

  bool openDatagrams(NetAddress local) override {
    if (!initialised_ || datagrams_ != ENET_SOCKET_NULL) return false;
    datagrams_ = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    if (datagrams_ == ENET_SOCKET_NULL) return false;
    const ENetAddress address = toEnet(local);
    // Nonblocking keeps receiveDatagram from stalling the game, and broadcast permission lets a
    // find reach a .255 address. On any failure the socket is closed and reset, so a later call
    // may try again.
    if (enet_socket_set_option(datagrams_, ENET_SOCKOPT_NONBLOCK, 1) != 0 ||
        enet_socket_set_option(datagrams_, ENET_SOCKOPT_BROADCAST, 1) != 0 ||
        enet_socket_bind(datagrams_, &address) != 0) {
      enet_socket_destroy(datagrams_);
      datagrams_ = ENET_SOCKET_NULL;
      return false;
    }
    return true;
  }

  bool sendDatagram(NetAddress to, base::ByteView data) override {
    if (datagrams_ == ENET_SOCKET_NULL) return false;
    const ENetAddress address = toEnet(to);
    ENetBuffer buffer{const_cast<std::uint8_t*>(data.data()), data.size()};
    // Counts as sent only when the whole datagram went out in one call.
    return enet_socket_send(datagrams_, &address, &buffer, 1) == static_cast<int>(data.size());
  }

  std::optional<base::Bytes> receiveDatagram(NetAddress& from) override {
    if (datagrams_ == ENET_SOCKET_NULL) return std::nullopt;
    base::Bytes data(kMaxDatagram);
    ENetBuffer buffer{data.data(), data.size()};
    ENetAddress address{};
    // A datagram longer than the buffer comes back cut; it is then no frame and is dropped.
    const int n = enet_socket_receive(datagrams_, &address, &buffer, 1);
    // Zero or less covers both an empty nonblocking socket and an error.
    if (n <= 0) return std::nullopt;
    data.resize(static_cast<std::size_t>(n));
    from = {address.host, address.port};
    return data;
  }

 private:
  // The handle is the peer's offset in the host's peer array, so host_ must exist when this is
  // called.
  PeerHandle handle(const ENetPeer* p) const { return static_cast<PeerHandle>(p - host_->peers); }
  // Rejects handles past the array, and every handle while there is no host.
  ENetPeer* find(PeerHandle h) const { return host_ && h < host_->peerCount ? &host_->peers[h] : nullptr; }

  bool initialised_ = false;
  ENetHost* host_ = nullptr;
  ENetSocket datagrams_ = ENET_SOCKET_NULL;
};

}  // namespace

std::unique_ptr<Transport> makeEnetTransport() {
  return std::make_unique<EnetTransport>();
}

}  // namespace tessaly::multiplayer
