/*
 * Checks how an instance's box follows from a sprite box, origin, position, scale and angle, first
 * by calling instanceBox directly. It then checks the same through CInstance setters, which
 * refresh the bbox fields from the sprite or mask loaded by SpriteFixture. It also checks the
 * sprite information the world sees and how image_index changes when the sprite changes.
 */
#include <gtest/gtest.h>

#include "SpriteFixture.h"
#include "motion/InstanceShapes.h"
#include "world/InstanceModel.h"

namespace tessaly::motion::testing {
namespace {

TEST(InstanceBox, FollowsOriginScaleAndAngle) {
  struct Case {
    const char* what;
    Box sprite;
    double ox, oy, x, y, xscale, yscale, angle;
    Box expected;
  };
  const Box square{0, 0, 15, 15};
  for (const Case& c : {
           // Unscaled, left = 100 - 8 = 92 and right = 92 + 15 = 107. Doubled, the 16 columns
           // become 32, so the box runs from 84 to 84 + 31 = 115.
           Case{"unscaled", square, 8, 8, 100, 50, 1, 1, 0, {92, 42, 107, 57}},
           Case{"doubled", square, 8, 8, 100, 50, 2, 2, 0, {84, 34, 115, 65}},
           Case{"mirrored sides swap", square, 8, 8, 100, 50, -1, -1, 0, {91, 41, 108, 58}},
           Case{"halves round to even", {0, 0, 0, 0}, 0, 0, 0.5, 2.5, 0.5, 0.5, 0, {0, 2, 0, 2}},
           Case{"turned a quarter counter-clockwise", {0, 0, 15, 7}, 0, 0, 0, 0, 1, 1, 90, {0, -15, 7, 0}},
           Case{"turned half round", {0, 0, 15, 7}, 0, 0, 100, 100, 1, 1, 180, {85, 93, 100, 100}},
       }) {
    EXPECT_EQ(instanceBox(c.sprite, c.ox, c.oy, c.x, c.y, c.xscale, c.yscale, c.angle), c.expected) << c.what;
  }
}

class InstanceShapesTest : public SpriteFixture {
 protected:
  InstanceShapesTest() {
    // Slot 1 holds no sprite, and the tests use it as a mask that names nothing.
    load({{"spr_big", spriteRecord({filled(16, 16, kRed)}, 8, 8)},
          {"", std::nullopt},
          {"spr_small", spriteRecord({filled(4, 2, kRed), filled(4, 2, kRed)})}});
  }
  world::World& w() { return world::world(rt); }
};

TEST_F(InstanceShapesTest, BoxComesFromTheMaskSpriteElseTheSprite) {
  script::CInstance i(100001, -1, 100, 50);
  i.setSprite(w(), 0);
  EXPECT_EQ((Box{i.bbox_left, i.bbox_top, i.bbox_right, i.bbox_bottom}), (Box{92, 42, 107, 57}));
  // The 4 x 2 mask sprite, with origin 0, replaces the 16 x 16 sprite's box, giving 100..103 by
  // 50..51.
  i.setMask(w(), 2);
  EXPECT_EQ((Box{i.bbox_left, i.bbox_top, i.bbox_right, i.bbox_bottom}), (Box{100, 50, 103, 51}));
  i.setAngle(w(), 90);
  EXPECT_EQ((Box{i.bbox_left, i.bbox_top, i.bbox_right, i.bbox_bottom}), (Box{100, 47, 101, 50}));
  // A mask that names no sprite gives no box, even with a sprite.
  i.setMask(w(), 1);
  EXPECT_EQ(i.bbox_left, script::kNoBoundingBox);
  EXPECT_EQ(i.bbox_bottom, script::kNoBoundingBox);
}

TEST_F(InstanceShapesTest, WorldSeesImageCountSizeAndOrigin) {
  const script::SpriteInfo* big = w().sprite(0);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->xoffset, 8);
  EXPECT_EQ(big->width, 16);
  EXPECT_EQ(w().sprite(2)->imageCount, 2);
  EXPECT_EQ(w().sprite(1), nullptr);
  EXPECT_EQ(w().sprite(3), nullptr);
  // image_index beyond the new sprite's images starts over.
  script::CInstance i(100001, -1, 0, 0);
  i.image_index = 1.5;
  // 1.5 lies within sprite 2's two images, so it is kept. Sprite 0 has a single image, so 1.5 is
  // beyond it and goes back to 0.
  i.setSprite(w(), 2);
  EXPECT_EQ(i.image_index, 1.5);
  i.setSprite(w(), 0);
  EXPECT_EQ(i.image_index, 0);
}

}  // namespace
}  // namespace tessaly::motion::testing
