#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <thread>

#include "e2e/GameFiles.h"
#include "e2e/Tessaly.h"
#include "multiplayer/FreePort.h"

using namespace tessaly;
using e2e::runTessaly;

namespace {

// Whether some socket of this machine holds the UDP port, read from the kernel's table rather than
// by binding it, which could take it from under the game at the wrong moment.
bool udpPortBound(int port) {
  std::ifstream table("/proc/net/udp");
  std::string line;
  std::getline(table, line);
  char hex[8];
  std::snprintf(hex, sizeof hex, ":%04X ", port);
  while (std::getline(table, line))
    if (line.find(hex) != std::string::npos && line.find(hex) < 20) return true;
  return false;
}

// The two-player example, looking for its partner on a loopback port of this test's own.
std::filesystem::path pongOnPort(const e2e::Scratch& dir, std::uint16_t port) {
  const auto project = dir.path / "pong2p";
  std::filesystem::copy(e2e::sourceDir() / "examples/pong2p", project,
                        std::filesystem::copy_options::recursive);
  e2e::write(project / "scripts/scr_address.tsl", "return \"127.0.0.1:" + std::to_string(port) + "\";\n");
  return project;
}

TEST(MultiplayerGame, TwoCopiesPlayPongAcrossTwoProcesses) {
  e2e::Scratch dir("pong2p");
  const std::uint16_t port = multiplayer::test::freeSessionPort();
  ASSERT_NE(port, 0);
  const std::string project = pongOnPort(dir, port).string();
  auto host = std::async(std::launch::async, [&] {
    return runTessaly("run --headless --steps 2000000 --screenshot 1:" + dir / "host.png" + " " + project);
  });
  // The guest must find the host's session rather than host one of its own.
  for (int i = 0; i < 400 && !udpPortBound(port + 1); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const auto guest =
      runTessaly("run --headless --steps 2000000 --screenshot 2:" + dir / "guest.png" + " " + project);
  const auto hosted = host.get();
  ASSERT_EQ(hosted.status, 0) << hosted.output;
  ASSERT_EQ(guest.status, 0) << guest.output;
  EXPECT_EQ(hosted.output,
            "hosting pong\nright joined\nthe other player says good game\nthe other player left\n");
  EXPECT_EQ(guest.output, "joined pong\nfive points played\n");

  // Each draws its own paddle from the first step.
  const auto hostShot = platform::loadPictureFile(dir / "host.png");
  const auto guestShot = platform::loadPictureFile(dir / "guest.png");
  ASSERT_TRUE(hostShot && guestShot);
  EXPECT_EQ(e2e::pixelAt(*hostShot, 20, 240), 0xFFFFFFu);
  EXPECT_EQ(e2e::pixelAt(*guestShot, 620, 240), 0xFFFFFFu);
}

TEST(MultiplayerGame, ACopyAloneHostsAndGivesUpWithoutPartner) {
  e2e::Scratch dir("pong2p-alone");
  const std::uint16_t port = multiplayer::test::freeSessionPort();
  ASSERT_NE(port, 0);
  const auto run = runTessaly("run --headless --steps 50 " + pongOnPort(dir, port).string());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "hosting pong\n");
}

}  // namespace
