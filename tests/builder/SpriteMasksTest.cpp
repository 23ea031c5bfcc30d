/*
 * Tests buildMasks, which turns sprite images into collision masks made of a bounding box and one
 * bit per pixel. alphaImage builds an image from alpha digits, and bits prints a mask as '#' and
 * '.' row by row. The cases cover tolerance, shapes and box modes, and whether all images share
 * one mask or each keeps its own.
 */
#include "builder/SpriteMasks.h"

#include <gtest/gtest.h>

using namespace tessaly;
using builder::buildMasks;
using builder::MaskSettings;
using format::ImageRecord;
using format::MaskRecord;

namespace {

// An image whose alpha is given row by row as digits 0..9 (times 25).
ImageRecord alphaImage(std::int32_t w, std::int32_t h, const std::string& alphas) {
  ImageRecord image{w, h, {}};
  // Digit d gives alpha 25d, so '9' is 225 and '4' is 100. The colour bytes are fixed.
  for (char a : alphas) image.pixels.insert(image.pixels.end(), {50, 60, 70, static_cast<std::uint8_t>((a - '0') * 25)});
  return image;
}

std::string bits(const MaskRecord& m) {
  std::string s;
  for (bool b : m.bits) s += b ? '#' : '.';
  return s;
}

}  // namespace

TEST(SpriteMasks, BoxesAndShapes) {
  struct Case {
    const char* what;
    ImageRecord image;
    MaskSettings settings;
    std::array<std::int32_t, 4> box;  // left, top, right, bottom
    const char* bits;
  };
  // A fully transparent image keeps left > right, here 2 > 0, as an empty box. Digit '4' (100)
  // equals the tolerance of 100 and stays clear, while '5' (125) is set. The shapes with box mode
  // 1 span the whole image whatever its alpha. The manual box is clipped from -3..9 to 0..1.
  const std::vector<Case> cases = {
      {"transparent keeps the inverted box", alphaImage(3, 2, "000000"), {}, {2, 1, 0, 0}, "......"},
      {"precise", alphaImage(3, 2, "090009"), {}, {1, 0, 2, 1}, ".#...#"},
      {"alpha at the tolerance does not count", alphaImage(2, 1, "45"), {.tolerance = 100}, {1, 0, 1, 0}, ".#"},
      {"rectangle over the automatic box", alphaImage(3, 2, "090001"), {.shape = 1}, {1, 0, 2, 1}, ".##.##"},
      {"ellipse one pixel wide keeps its centre column", alphaImage(1, 3, "999"), {.shape = 2, .boxMode = 1}, {0, 0, 0, 2}, "###"},
      {"diamond", alphaImage(3, 3, "000000000"), {.shape = 3, .boxMode = 1}, {0, 0, 2, 2}, ".#.###.#."},
      {"manual box clipped to the image", alphaImage(2, 2, "9999"), {.boxMode = 2, .left = -3, .top = 1, .right = 9, .bottom = 1},
       {0, 1, 1, 1}, "..##"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto masks = buildMasks({c.image}, false, c.settings);
    ASSERT_EQ(masks.size(), 1u);
    const MaskRecord& m = masks[0];
    EXPECT_EQ((std::array{m.left, m.top, m.right, m.bottom}), c.box);
    EXPECT_EQ(bits(m), c.bits);
  }
}

TEST(SpriteMasks, OneMaskJoinsAllImagesAndSeparateMasksDoNot) {
  const std::vector<ImageRecord> images = {alphaImage(3, 2, "900000"), alphaImage(3, 2, "000009"),
                                           alphaImage(3, 2, "000000")};
  // With a single mask a pixel is set if any image sets it: (0,0) from the first image and (2,1)
  // from the second, so the box covers the whole 3 by 2 image.
  const auto single = buildMasks(images, false, {});
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(bits(single[0]), "#....#");
  EXPECT_EQ((std::array{single[0].left, single[0].top, single[0].right, single[0].bottom}), (std::array{0, 0, 2, 1}));

  const auto separate = buildMasks(images, true, {});
  ASSERT_EQ(separate.size(), 3u);
  EXPECT_EQ(bits(separate[1]), ".....#");
  // An empty image list yields no masks at all.
  EXPECT_TRUE(buildMasks({}, false, {}).empty());
}
