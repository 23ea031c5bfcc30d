/*
 * Turns a user's "host:port" text into the IPv4 addresses a session needs, and reports this
 * machine's own address. Both go through resolve, which takes dotted text as it is and otherwise
 * asks the system resolver for an IPv4 datagram address. Every address stays in network byte
 * order, and ports in host order.
 */
#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <charconv>

#include "multiplayer/Session.h"

namespace tessaly::multiplayer {

namespace {

// The literal form is tried first so dotted text needs no lookup. When the resolver returns
// several answers, only the first is used, and a failure at either step gives nothing.
std::optional<std::uint32_t> resolve(const std::string& host) {
  in_addr a{};
  if (inet_pton(AF_INET, host.c_str(), &a) == 1) return a.s_addr;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
  const std::uint32_t address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
  freeaddrinfo(found);
  return address;
}

}  // namespace

std::string localAddressText() {
  char name[256] = {};
  // The last byte stays zero, so the name is terminated even when it is cut to fit; any failure
  // gives empty text.
  if (gethostname(name, sizeof name - 1) != 0) return "";
  const std::optional<std::uint32_t> address = resolve(name);
  if (!address) return "";
  char text[INET_ADDRSTRLEN] = {};
  in_addr a{};
  a.s_addr = *address;
  return inet_ntop(AF_INET, &a, text, sizeof text) ? text : "";
}

std::optional<Endpoint> parseEndpoint(std::string_view text) {
  std::string_view host = text;
  std::uint16_t port = kDefaultPort;
  if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
    host = text.substr(0, colon);
    const std::string_view digits = text.substr(colon + 1);
    unsigned value = 0;
    // The port text must be digits with nothing after them, so "7000x", "0" and "65535" are all
    // refused.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The port above holds the datagrams, so the last port cannot hold a session.
    if (ec != std::errc() || end != digits.data() + digits.size() || value == 0 || value >= 65535)
      return std::nullopt;
    port = static_cast<std::uint16_t>(value);
  }
  Endpoint e;
  if (host.empty()) {
    e.target = {htonl(INADDR_BROADCAST), port};
  } else {
    const std::optional<std::uint32_t> address = resolve(std::string(host));
    if (!address) return std::nullopt;
    e.target = {*address, port};
  }
  e.broadcast = (ntohl(e.target.host) & 0xff) == 0xff;
  const bool loopback = (ntohl(e.target.host) >> 24) == 127;
  e.local = {loopback ? htonl(INADDR_LOOPBACK) : htonl(INADDR_ANY), port};
  // A socket bound to 127.0.0.1 does not hear the loopback broadcast address, one bound to that
  // address does; a copy on the loopback never listens beyond it.
  e.finders = {loopback ? e.target.host : htonl(INADDR_ANY), static_cast<std::uint16_t>(port + 1)};
  return e;
}

}  // namespace tessaly::multiplayer
