/*
 * Checks how masks are built: from image alpha with a tolerance, as filled shapes over an
 * automatic, full or manual box, and from stored records. It also checks sprites, which build
 * either one mask united over all images or one mask per image. buildMask takes an image and
 * MaskSettings, whose first two fields choose the shape and the box mode. bitsOf turns a mask into
 * rows where '#' marks a set bit.
 */
#include <gtest/gtest.h>

#include <string>

#include "Pictures.h"
#include "motion/CSprite.h"
#include "motion/TMask.h"

namespace tessaly::motion::testing {
namespace {

using Rows = std::vector<std::string>;

Box boxOf(const TMask& m) {
  return {m.left, m.top, m.right, m.bottom};
}

// Packs the test's arguments into MaskSettings in field order: shape, box mode, the four manual
// edges, then the alpha tolerance.
MaskSettings settings(std::int32_t shape, std::int32_t mode, Box manual = {}, std::int32_t tolerance = 0) {
  return {shape, mode, manual.left, manual.top, manual.right, manual.bottom, tolerance};
}

TEST(Masks, PreciseAutomaticFollowsTheAlphaAboveTheTolerance) {
  const Image image = picture({{0x00000000, 0x10000000, 0x00000000, 0x00000000},
                               {0x00000000, 0x80000000, 0xFF000000, 0x00000000},
                               {0x00000000, 0x00000000, 0x00000000, 0x00000000}});
  const TMask all = buildMask(image, settings(0, 0));
  EXPECT_EQ(boxOf(all), (Box{1, 0, 2, 1}));
  EXPECT_EQ(bitsOf(all), (Rows{".#..", ".##.", "...."}));

  // A pixel counts only when its alpha exceeds the tolerance, so the 0x10 pixel drops out and the
  // box shrinks to row 1.
  const TMask tolerant = buildMask(image, settings(0, 0, {}, 0x10));
  EXPECT_EQ(boxOf(tolerant), (Box{1, 1, 2, 1}));
  EXPECT_EQ(bitsOf(tolerant), (Rows{"....", ".##.", "...."}));
}

TEST(Masks, FullyTransparentImageKeepsTheInvertedBoxAndNoBits) {
  const TMask m = buildMask(filled(10, 8, kClear), settings(0, 0));
  // The box starts inverted, at the far corner (9, 7) and the origin, and no pixel widens it.
  EXPECT_EQ(boxOf(m), (Box{9, 7, 0, 0}));
  EXPECT_EQ(bitsOf(m), Rows(8, std::string(10, '.')));
  // No shape is drawn into an inverted box either.
  EXPECT_EQ(bitsOf(buildMask(filled(3, 2, kClear), settings(1, 0))), Rows(2, "..."));
}

TEST(Masks, ShapesFillTheirBox) {
  const Image opaque = filled(5, 5, kRed);
  struct Case {
    std::int32_t shape;
    Rows bits;
  };
  // With mode 1 the box is the whole 5 x 5 image: shape 1 fills it, shape 2 cuts its corners and
  // shape 3 draws the diamond.
  for (const Case& c : {Case{1, {"#####", "#####", "#####", "#####", "#####"}},
                        Case{2, {".###.", "#####", "#####", "#####", ".###."}},
                        Case{3, {"..#..", ".###.", "#####", ".###.", "..#.."}}}) {
    const TMask m = buildMask(opaque, settings(c.shape, 1));
    EXPECT_EQ(boxOf(m), (Box{0, 0, 4, 4})) << c.shape;
    EXPECT_EQ(bitsOf(m), c.bits) << c.shape;
  }
}

TEST(Masks, ManualBoxIsClampedToTheImageAndShapesIgnoreThePixels) {
  const Image clear = filled(4, 3, kClear);
  const TMask m = buildMask(clear, settings(1, 2, {-3, 1, 10, 10}));
  // Manual edges beyond the image are clamped to it: -3 becomes 0, and 10 becomes 3 for the right
  // edge and 2 for the bottom.
  EXPECT_EQ(boxOf(m), (Box{0, 1, 3, 2}));
  EXPECT_EQ(bitsOf(m), (Rows{"....", "####", "####"}));
  // Precise masks still need the pixels inside a manual box.
  EXPECT_EQ(bitsOf(buildMask(clear, settings(0, 2, {0, 0, 3, 2}))), Rows(3, "...."));
}

TEST(Masks, EllipseOnePixelWideKeepsItsCentreColumn) {
  const TMask m = buildMask(filled(5, 5, kRed), settings(2, 2, {2, 0, 2, 4}));
  EXPECT_EQ(bitsOf(m), Rows(5, "..#.."));
}

TEST(Masks, StoredMaskIsReadRowByRowIntoItsOwnBox) {
  // Six bits for a 3 x 2 mask, read three to a row.
  format::MaskRecord r{3, 2, 1, 2, 1, 0, {false, true, false, false, true, true}};
  const TMask m = maskFromRecord(r);
  EXPECT_EQ(boxOf(m), (Box{1, 0, 2, 1}));
  EXPECT_EQ(bitsOf(m), (Rows{".#.", ".##"}));
  // A mask whose bits do not match its size is empty, and answers false everywhere.
  r.bits.pop_back();
  EXPECT_EQ(maskFromRecord(r).width, 0);
  EXPECT_FALSE(maskFromRecord(r).bit(1, 0));
}

class SpriteMasks : public ::testing::Test {
 protected:
  SpriteMasks() {
    // Three 3 x 2 images, each with its one solid pixel in a different place: (0,0), (2,1) and
    // (1,1).
    sprite.setImages({picture({{kRed, kClear, kClear}, {kClear, kClear, kClear}}),
                      picture({{kClear, kClear, kClear}, {kClear, kClear, kRed}}),
                      picture({{kClear, kClear, kClear}, {kClear, kRed, kClear}})});
  }
  CSprite sprite;
};

TEST_F(SpriteMasks, SingleMaskUnitesEveryImage) {
  sprite.BuildMasks(false, {});
  ASSERT_EQ(sprite.masks().size(), 1u);
  // The one mask unites the three images' pixels, and mask(2) returns that same mask.
  EXPECT_EQ(bitsOf(sprite.masks()[0]), (Rows{"#..", ".##"}));
  EXPECT_EQ(sprite.box(), (Box{0, 0, 2, 1}));
  EXPECT_EQ(sprite.mask(2), &sprite.masks()[0]);
}

TEST_F(SpriteMasks, SingleShapeMaskIsRedrawnOverTheUnitedBox) {
  sprite.BuildMasks(false, settings(1, 0));
  // Shape 1 over the automatic united box 0..2 by 0..1 fills every bit.
  EXPECT_EQ(bitsOf(sprite.masks()[0]), (Rows{"###", "###"}));
}

TEST_F(SpriteMasks, SeparateMasksKeepTheirOwnBitsAndTheSpriteBoxUnitesThem) {
  sprite.BuildMasks(true, {});
  ASSERT_EQ(sprite.masks().size(), 3u);
  EXPECT_EQ(bitsOf(*sprite.mask(1)), (Rows{"...", "..#"}));
  EXPECT_EQ(bitsOf(*sprite.mask(-1)), (Rows{"...", ".#."}));  // image indices wrap both ways
  EXPECT_EQ(sprite.box(), (Box{0, 0, 2, 1}));

  sprite.setImages({filled(4, 3, kClear)});
  sprite.BuildMasks(true, {});
  // An all-clear image leaves the inverted box of a 4 x 3 image, just as buildMask does.
  EXPECT_EQ(sprite.box(), (Box{3, 2, 0, 0}));
}

TEST_F(SpriteMasks, WithoutImagesThereAreNoMasksAndAnEmptyBox) {
  sprite.setImages({});
  sprite.BuildMasks(false, settings(1, 1));
  EXPECT_TRUE(sprite.masks().empty());
  EXPECT_EQ(sprite.mask(0), nullptr);
  EXPECT_EQ(sprite.box(), (Box{}));
  EXPECT_EQ(sprite.width(), 1);
  EXPECT_EQ(sprite.height(), 1);
}

}  // namespace
}  // namespace tessaly::motion::testing
