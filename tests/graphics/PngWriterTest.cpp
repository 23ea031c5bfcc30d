#include "graphics/PngWriter.h"

#include <gtest/gtest.h>

#include "platform/PictureFile.h"

using namespace tessaly;

TEST(PngWriter, ExactHeaderAndTrailerAndReadableByARealDecoder) {
  // 3 x 2 pixels, BGRA, with distinct colours and alphas
  const base::Bytes bgra = {0, 0, 255, 255,  0, 255, 0, 128,  255, 0, 0, 0,
                            1, 2, 3, 4,      10, 20, 30, 40,   200, 100, 50, 255};
  const base::Bytes png = graphics::encodePng(3, 2, bgra);
  const base::Bytes start = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                             0, 0, 0, 3, 0, 0, 0, 2, 8, 6, 0, 0, 0};
  EXPECT_TRUE(std::equal(start.begin(), start.end(), png.begin()));
  const base::Bytes end = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  EXPECT_TRUE(std::equal(end.begin(), end.end(), png.end() - 12));

  const auto back = platform::loadPicture(png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->bgra, bgra);
}
