/*
 * Checks that DeferredDevice puts off making the real device, which it gets from a factory. State
 * changes, clears and presents are queued and replayed in order once something forces the device
 * to exist. Queries and calls that return results make the device at once. After that, calls go
 * straight through. A long queue also forces creation, so the queue cannot grow without limit.
 */
#include "graphics/DeferredDevice.h"

#include <gtest/gtest.h>

#include "graphics/RecordingDevice.h"

using namespace tessaly::graphics;

namespace {

// The factory hands out one recording device and counts how often it was asked.
struct DeferredDeviceTest : ::testing::Test {
  RecordingDevice* made = nullptr;
  int makes = 0;
  // The lambda records the device it makes so the test can read that device's recorded calls after
  // the replay.
  DeferredDevice device{[this] {
    ++makes;
    auto d = std::make_unique<RecordingDevice>();
    made = d.get();
    return d;
  }};
};

}  // namespace

TEST_F(DeferredDeviceTest, StateChangesClearsAndPresentsWaitAndReachTheDeviceInTheirOrder) {
  device.setBackBufferSize(320, 240);
  device.setViewport(0, 0, 100, 100);
  device.clear(0xFF0000FF, true, false);
  device.setViewport(0, 0, 50, 50);
  device.setRenderTarget(0);
  device.clear(0xFF00FF00, true, true);
  RenderState state;
  state.fog = true;
  device.setState(state);
  device.presentToWindow({320, 240, 320, 240, 0, 0, 320, 240, 0});
  // None of the calls so far needed a result, so the factory has not been called.
  EXPECT_EQ(makes, 0);

  const Vertex corner{};
  device.draw(Primitive::PointList, 0, Addressing::Clamp, std::span(&corner, 1));
  ASSERT_EQ(makes, 1);
  EXPECT_EQ(made->backBufferWidth, 320);
  // The later viewport (50 wide) wins, which shows the queued calls were replayed in the order
  // they were made.
  EXPECT_EQ(made->viewport[2], 50);
  ASSERT_EQ(made->clears.size(), 2u);
  EXPECT_EQ(made->clears[0].argb, 0xFF0000FFu);
  EXPECT_EQ(made->clears[1].argb, 0xFF00FF00u);
  EXPECT_EQ(made->presentations.size(), 1u);
  ASSERT_EQ(made->draws.size(), 1u);
  // The draw sees the fog state set before it was made, so the queued setState was applied first.
  EXPECT_TRUE(made->draws[0].state.fog);

  device.clear(0, true, true);  // made: straight through
  EXPECT_EQ(made->clears.size(), 3u);
  EXPECT_EQ(makes, 1);
}

TEST_F(DeferredDeviceTest, AnythingWithAResultMakesTheDevice) {
  // 8192 comes from the recording device, so the first query must already have made it.
  EXPECT_EQ(device.maxTextureSize(), 8192);
  EXPECT_EQ(makes, 1);
  EXPECT_NE(device.createTexture(16, 16, false), 0u);
  EXPECT_EQ(device.readPixels(0, 0, 0, 2, 1).size(), 2u);
  EXPECT_EQ(makes, 1);
}

// The loop stops as soon as the device is made, so the test only passes if creation happens within
// 10000 queued clears.
TEST_F(DeferredDeviceTest, ALongRunOfDeferredCallsMakesTheDeviceRatherThanGrowingWithoutEnd) {
  for (int i = 0; i < 10000 && makes == 0; ++i) device.clear(static_cast<std::uint32_t>(i), true, false);
  EXPECT_EQ(makes, 1);
  device.maxTextureSize();
  EXPECT_EQ(makes, 1);
}
