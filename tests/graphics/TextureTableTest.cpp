/*
 * Checks how the texture table pads images into larger textures, hands out and reuses ids, and
 * where textured quads are placed. Every check reads what a recording device kept of each created
 * texture and each draw.
 */
#include "graphics/TextureTable.h"

#include <gtest/gtest.h>

#include "graphics/Quads.h"
#include "graphics/RecordingDevice.h"

using namespace tessaly::graphics;

namespace {

// Gives each pixel its row-major index as its value, so pixel (x, y) holds y * w + x and any
// copied or repeated pixel shows where it came from.
std::vector<std::uint32_t> numbered(int w, int h) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h));
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint32_t>(i);
  return pixels;
}

struct TextureTableTest : ::testing::Test {
  RecordingDevice device;
  std::vector<std::string> backgroundNames, fontNames;
  Graphics g{backgroundNames, fontNames};
  void SetUp() override { g.setDevice(&device); }
};

}  // namespace

TEST_F(TextureTableTest, ImagesSmallerThanTheirTextureGetARepeatedEdgeColumnAndRow) {
  const std::int32_t id = g.textures.fromPixels(100, 60, numbered(100, 60));
  ASSERT_EQ(id, 0);
  // 100 of 128 columns is 0.78125 and 60 of 64 rows is 0.9375.
  EXPECT_DOUBLE_EQ(g.textures.widthFraction(id), 0.78125);
  EXPECT_DOUBLE_EQ(g.textures.heightFraction(id), 0.9375);
  const RecordingDevice::Texture& t = device.textures.at(g.textures.handle(id));
  EXPECT_EQ(t.width, 128);
  EXPECT_EQ(t.height, 64);
  // One column and one row more than the image, because the texture has room to spare on both
  // axes.
  ASSERT_EQ(t.uploadWidth, 101);
  ASSERT_EQ(t.uploadHeight, 61);
  EXPECT_EQ(t.uploaded[100], 99u);                   // column 100 repeats column 99
  EXPECT_EQ(t.uploaded[60 * 101 + 5], 59u * 100 + 5);  // row 60 repeats row 59
  EXPECT_EQ(t.uploaded[60 * 101 + 100], 59u * 100 + 99);
}

TEST_F(TextureTableTest, AnImageFillingItsTextureIsLoadedAsItIs) {
  const std::int32_t id = g.textures.fromPixels(64, 64, numbered(64, 64));
  const RecordingDevice::Texture& t = device.textures.at(g.textures.handle(id));
  // With no room to spare, no extra column or row is uploaded.
  EXPECT_EQ(t.uploadWidth, 64);
  EXPECT_EQ(t.uploadHeight, 64);
  EXPECT_EQ(t.uploaded, numbered(64, 64));
}

TEST_F(TextureTableTest, FreedIdsAreReusedAndInvalidIdsHaveWholeFractions) {
  // The five textures get ids 0 to 4, so freeing 3 leaves a hole that the next creation fills.
  for (int i = 0; i < 5; ++i) g.textures.fromPixels(2, 2, numbered(2, 2));
  g.textures.free(3);
  EXPECT_FALSE(g.textures.valid(3));
  EXPECT_EQ(g.textures.widthFraction(3), 1.0);
  EXPECT_EQ(g.textures.fromPixels(2, 2, numbered(2, 2)), 3);
  // A zero width and a failing device both give -1 rather than an id.
  EXPECT_EQ(g.textures.fromPixels(0, 2, {}), -1);
  device.failCreate = true;
  EXPECT_EQ(g.textures.fromPixels(2, 2, numbered(2, 2)), -1);
}

TEST_F(TextureTableTest, QuadsSitHalfAPixelUpAndLeftAndRotateCounterClockwise) {
  const std::int32_t id = g.textures.fromPixels(10, 20, numbered(10, 20));
  drawTextureQuad(g, id, wholeImage(g, id), {100, 50, 2, 3, 1, 1, 0}, QuadColours{});
  ASSERT_EQ(device.draws.size(), 1u);
  const auto& v = device.draws[0].vertices;
  ASSERT_EQ(v.size(), 4u);
  // The first corner lands at 100 - 2 - 0.5 = 97.5 and 50 - 3 - 0.5 = 46.5. The opposite corner
  // lies the image's 10 by 20 pixels further on, with texture coordinates at the image's share of
  // the 16 by 32 texture.
  EXPECT_FLOAT_EQ(v[0].x, 97.5f);
  EXPECT_FLOAT_EQ(v[0].y, 46.5f);
  EXPECT_FLOAT_EQ(v[2].x, 107.5f);
  EXPECT_FLOAT_EQ(v[2].y, 66.5f);
  EXPECT_FLOAT_EQ(v[2].u, 10.0f / 16);
  EXPECT_FLOAT_EQ(v[2].v, 20.0f / 32);

  device.draws.clear();
  drawTextureQuad(g, id, wholeImage(g, id), {0, 0, 0, 0, 1, 1, 90}, QuadColours{});
  // The top-right corner (9.5, -0.5) turns to (-0.5, -9.5): up on the screen.
  EXPECT_NEAR(device.draws[0].vertices[1].x, -0.5f, 1e-4);
  EXPECT_NEAR(device.draws[0].vertices[1].y, -9.5f, 1e-4);
}
