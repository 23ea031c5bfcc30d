/*
 * Builds the Shapes the collision tests compare. shapeOf uses an instance's current position and
 * stored bounding box. shapeAt computes the box the collision sprite would give at another
 * position through instanceBox, with offsets, scales and angle. Without a collision sprite, every
 * side of the box is kNoBoundingBox.
 */
#include "motion/Shape.h"

#include "motion/InstanceShapes.h"
#include "motion/SpriteTable.h"
#include "world/InstanceModel.h"

namespace tessaly::motion {

Shape shapeOf(const script::CInstance& i) {
  return {&i, i.x, i.y, {i.bbox_left, i.bbox_top, i.bbox_right, i.bbox_bottom}};
}

Shape shapeAt(const SpriteTable& sprites, const script::CInstance& i, double x, double y) {
  Shape shape{
      &i, x, y, {script::kNoBoundingBox, script::kNoBoundingBox, script::kNoBoundingBox, script::kNoBoundingBox}};
  if (const CSprite* s = collisionSprite(sprites, i))
    shape.box = instanceBox(s->box(), s->xoffset(), s->yoffset(), x, y, i.image_xscale, i.image_yscale,
                            i.image_angle);
  return shape;
}

const CSprite* collisionSprite(const SpriteTable& sprites, const script::CInstance& i) {
  // Any mask_index of 0 or more is used as is, even when it names no sprite.
  return sprites.get(i.mask_index >= 0 ? i.mask_index : i.sprite_index);
}

}  // namespace tessaly::motion
