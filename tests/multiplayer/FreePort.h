#pragma once
#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <random>

namespace tessaly::multiplayer::test {

inline bool udpPortFree(std::uint16_t port) {
  const int s = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  const bool ok = bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

// A loopback port whose next port is free too (sessions are found one port above), picked at
// random so that tests running side by side rarely meet.
inline std::uint16_t freeSessionPort() {
  std::mt19937 pick(std::random_device{}());
  for (int i = 0; i < 200; ++i) {
    const auto port = static_cast<std::uint16_t>(20000 + pick() % 40000);
    if (udpPortFree(port) && udpPortFree(static_cast<std::uint16_t>(port + 1))) return port;
  }
  return 0;
}

}  // namespace tessaly::multiplayer::test
