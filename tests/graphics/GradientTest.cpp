#include <gtest/gtest.h>

#include "graphics/Gradient.h"

namespace tessaly::graphics {
namespace {

constexpr std::int64_t kBlack = 0x000000;
constexpr std::int64_t kWhite = 0xFFFFFF;

std::uint32_t grey(std::uint32_t level) {
  return 0xFF000000u | level * 0x010101u;
}

TEST(Gradient, EveryKindFromBlackToWhite) {
  struct Case {
    std::int32_t kind, w, h, x, y;
    std::uint32_t level;
  };
  for (const Case& c : {
           Case{0, 4, 2, 0, 1, 0},
           Case{0, 4, 2, 1, 1, 64},
           Case{0, 4, 2, 2, 0, 128},
           Case{0, 4, 2, 3, 0, 191},
           Case{1, 1, 4, 0, 1, 64},
           Case{1, 1, 4, 0, 3, 191},
           // nested rectangles and ellipses of a 7 x 7 image: f / 3 of the way per step inwards
           Case{2, 7, 7, 0, 3, 0},
           Case{2, 7, 7, 1, 1, 85},
           Case{2, 7, 7, 3, 3, 255},
           Case{3, 7, 7, 1, 1, 0},
           Case{3, 7, 7, 3, 1, 85},
           Case{3, 7, 7, 3, 3, 255},
           // both sides colour 1: columns 0, 1, 2, 3 of a 4 wide image
           Case{4, 4, 1, 0, 0, 0},
           Case{4, 4, 1, 1, 0, 128},
           Case{4, 4, 1, 2, 0, 255},
           Case{4, 4, 1, 3, 0, 128},
           Case{5, 1, 4, 0, 2, 255},
           Case{5, 1, 4, 0, 3, 128},
           // diagonals: lines moved by i rows are i / h of the way
           Case{6, 4, 4, 2, 2, 0},
           Case{6, 4, 4, 1, 0, 64},
           Case{6, 4, 4, 3, 0, 191},
           Case{6, 4, 4, 0, 3, 191},
           Case{7, 4, 4, 3, 1, 0},
           Case{7, 4, 4, 0, 3, 64},
           Case{7, 4, 4, 0, 0, 255},
           // circles around a corner: colour 2 blended towards colour 1 by r / R
           Case{8, 4, 4, 0, 0, 191},
           Case{8, 4, 4, 1, 1, 64},
           Case{8, 4, 4, 3, 0, 0},
           Case{8, 4, 4, 3, 3, 0},
           Case{9, 4, 4, 3, 0, 191},
           Case{10, 4, 4, 0, 3, 191},
           Case{11, 4, 4, 3, 3, 191},
           Case{11, 4, 4, 0, 0, 0},
           Case{12, 4, 4, 2, 2, 0},
           Case{-1, 4, 4, 0, 0, 0},
       }) {
    const TBitmap32 image = gradientImage(c.w, c.h, kBlack, kWhite, c.kind);
    ASSERT_EQ(image.width, c.w);
    EXPECT_EQ(pixel(image, c.x, c.y), grey(c.level)) << "kind " << c.kind << " at " << c.x << "," << c.y;
  }
}

TEST(Gradient, GameColoursBecomeOpaquePixelsAndTinySidesOnePixel) {
  const TBitmap32 image = gradientImage(2, 1, 0x0000FF, 0xFF0000, 0);  // red to blue
  EXPECT_EQ(pixel(image, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(pixel(image, 1, 0), 0xFF800080u);
  const TBitmap32 tiny = gradientImage(0, -3, 0x00FF00, kWhite, 2);
  EXPECT_EQ(tiny.width, 1);
  EXPECT_EQ(tiny.height, 1);
  EXPECT_EQ(pixel(tiny, 0, 0), 0xFF00FF00u);
}

}  // namespace
}  // namespace tessaly::graphics
