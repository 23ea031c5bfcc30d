#include <gtest/gtest.h>

#include "Images.h"
#include "graphics/PictureCleanup.h"
#include "graphics/TBitmap32.h"

namespace tessaly::graphics::testing {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kMagenta = 0xFFFF00FF;

// Every pixel different: column in the low byte, row in the next, opaque.
TBitmap32 numbered(std::int32_t w, std::int32_t h) {
  TBitmap32 image = createImage(w, h);
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < w; ++x) setPixel(image, x, y, 0xFF000000u | (y + 1) << 8 | (x + 1));
  return image;
}

TEST(TBitmap32, PixelsOutsideTheImageAreTransparentBlack) {
  const TBitmap32 image = filledImage(3, 2, kRed);
  EXPECT_EQ(pixel(image, 2, 1), kRed);
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}})
    EXPECT_EQ(pixel(image, x, y), 0u) << x << "," << y;
  EXPECT_EQ(createImage(0, 5), TBitmap32{});
  EXPECT_EQ(filledImage(4, -1, kRed), TBitmap32{});
}

TEST(TBitmap32, CopyRectangleClipsSourceFirstThenDestination) {
  struct Case {
    std::int32_t x, y, sx, sy, w, h;        // as asked
    std::int32_t cx, cy, csx, csy, cw, ch;  // what lands where, after clipping
  };
  const TBitmap32 source = numbered(4, 3);
  for (const Case& c : {
           Case{1, 1, 0, 0, 2, 2, 1, 1, 0, 0, 2, 2},
           Case{-3, 0, 0, 0, 4, 3, 0, 0, 3, 0, 1, 3},  // 3 narrower, from column sx + 3
           Case{0, 0, -1, 0, 3, 1, 1, 0, 0, 0, 2, 1},  // a negative source column moves the destination
           Case{0, 0, 0, -2, 1, 3, 0, 2, 0, 0, 1, 1},
           Case{-1, 0, -2, 0, 4, 1, 1, 0, 0, 0, 2, 1},  // the source shift comes before the destination's
           Case{0, 0, 2, 1, 5, 5, 0, 0, 2, 1, 2, 2},
           Case{4, 3, 0, 0, 4, 3, 4, 3, 0, 0, 1, 1},
           Case{5, 0, 0, 0, 4, 3, 0, 0, 0, 0, 0, 0},
           Case{0, 0, 4, 0, 4, 3, 0, 0, 0, 0, 0, 0},
           Case{0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0},
       }) {
    TBitmap32 image = createImage(5, 4);
    copyRect(image, c.x, c.y, source, c.sx, c.sy, c.w, c.h);
    TBitmap32 expected = createImage(5, 4);
    for (std::int32_t j = 0; j < c.ch; ++j)
      for (std::int32_t i = 0; i < c.cw; ++i)
        setPixel(expected, c.cx + i, c.cy + j, pixel(source, c.csx + i, c.csy + j));
    EXPECT_EQ(rowsOf(image), rowsOf(expected))
        << c.x << " " << c.y << " " << c.sx << " " << c.sy << " " << c.w << " " << c.h;
  }
}

TEST(TBitmap32, ScaledCopySamplesAndRounds) {
  TBitmap32 image = numbered(4, 4);
  scaledCopy(image, 2, 2, 1);
  EXPECT_EQ(rowsOf(image), (Rows{{pixel(numbered(4, 4), 0, 0), pixel(numbered(4, 4), 2, 0)},
                                 {pixel(numbered(4, 4), 0, 2), pixel(numbered(4, 4), 2, 2)}}));

  // Transparent samples count in the division but not in the sum: 255 / 4 = 63.75 becomes 64.
  image = imageOf({{kWhite, 0x00FF0000}, {0x0000FF00, 0}});
  scaledCopy(image, 1, 1, 2);
  EXPECT_EQ(rowsOf(image), (Rows{{0x40404040}}));

  // One sample per pixel picks the pixel below and left; a picked transparent pixel loses its colour.
  image = imageOf({{kRed, 0x0000FF00}});
  scaledCopy(image, 4, 2, 0);
  EXPECT_EQ(rowsOf(image), (Rows{{kRed, kRed, 0, 0}, {kRed, kRed, 0, 0}}));

  // Halves round to even: two of four samples of 0x01 give 0.5, which becomes 0.
  image = imageOf({{0xFF000001, 0}, {0xFF000001, 0}});
  scaledCopy(image, 1, 1, 2);
  EXPECT_EQ(pixel(image, 0, 0), 0x80000000u);  // alpha 127.5 rounds to 128, blue 0.5 to 0
}

TEST(TBitmap32, VisibleBoundsAboveTheThreshold) {
  EXPECT_EQ(visibleBounds(createImage(10, 8), 0), (Bounds{9, 7, 0, 0}));
  TBitmap32 image = createImage(10, 8);
  setPixel(image, 6, 2, 0x01000000);
  setPixel(image, 3, 5, 0x80000000);
  EXPECT_EQ(visibleBounds(image, 0), (Bounds{3, 2, 6, 5}));
  EXPECT_EQ(visibleBounds(image, 1), (Bounds{3, 5, 3, 5}));
}

TEST(TBitmap32, AlphaFromBrightnessOverTheCommonArea) {
  TBitmap32 image = filledImage(4, 1, 0xFF123456);
  alphaFromBrightness(image, imageOf({{0xFF808080, 0xFF000000, kWhite}}));
  EXPECT_EQ(rowsOf(image), (Rows{{0x80123456, 0x00123456, 0xFF123456, 0xFF123456}}));
}

TEST(TBitmap32, FromBitmapMakesPicturesWithoutAlphaOpaque) {
  EXPECT_EQ(rowsOf(fromBitmap(imageOf({{0x00FF0000, 0}}))), (Rows{{kRed, 0xFF000000}}));
  EXPECT_EQ(rowsOf(fromBitmap(imageOf({{0x00FF0000, 0x01000000}}))), (Rows{{0x00FF0000, 0x01000000}}));
}

TEST(PictureCleanup, RemovedBackgroundTakesTheColourOfVisibleNeighbours) {
  // Bottom-left is magenta: every magenta pixel becomes transparent and, where it has a visible
  // neighbour, takes its colour from the left, the right, above or below, in that order.
  TBitmap32 image =
      imageOf({{kMagenta, kMagenta, kRed}, {kGreen, kMagenta, kMagenta}, {kMagenta, kBlue, kBlue}});
  cleanUpPicture(image, true, false);
  EXPECT_EQ(rowsOf(image),
            (Rows{{0x0000FF00, 0x00FF0000, kRed},    // below; right (the left one is not visible)
                  {kGreen, 0x0000FF00, 0x00FF0000},  // left; above
                  {0x000000FF, kBlue, kBlue}}));
  // Left comes before right, above before below.
  image = imageOf({{kRed, kMagenta, kBlue}, {kMagenta, kMagenta, kMagenta}});
  cleanUpPicture(image, true, false);
  EXPECT_EQ(pixel(image, 1, 0), 0x00FF0000u);
  image = imageOf({{kRed}, {kMagenta}, {kBlue}, {kMagenta}});
  cleanUpPicture(image, true, false);
  EXPECT_EQ(pixel(image, 0, 1), 0x00FF0000u);
  // A transparent pixel with no visible neighbour keeps its colour.
  image = imageOf({{kMagenta, kMagenta}});
  cleanUpPicture(image, true, false);
  EXPECT_EQ(rowsOf(image), (Rows{{0x00FF00FF, 0x00FF00FF}}));
}

TEST(PictureCleanup, SmoothingSeesItsOwnEarlierChanges) {
  // The pixel brought from 32 to 0 smooths its right-hand neighbour when the scan reaches it.
  TBitmap32 image = imageOf({{0x00000000, 0x20FFFFFF, kWhite, kWhite}});
  smoothEdges(image);
  EXPECT_EQ(rowsOf(image), (Rows{{0x00000000, 0x00FFFFFF, 0xDFFFFFFF, kWhite}}));
  // A 3 x 3 neighbourhood, diagonals included; alphas below 32 stay.
  image = imageOf({{kWhite, kWhite, kWhite}, {kWhite, 0, 0x1FFFFFFF}, {kWhite, kWhite, kWhite}});
  smoothEdges(image);
  EXPECT_EQ(rowsOf(image), (Rows{{0xDFFFFFFF, 0xDFFFFFFF, 0xDFFFFFFF},
                                 {0xDFFFFFFF, 0, 0x1FFFFFFF},
                                 {0xDFFFFFFF, 0xDFFFFFFF, 0xDFFFFFFF}}));
}

}  // namespace
}  // namespace tessaly::graphics::testing
