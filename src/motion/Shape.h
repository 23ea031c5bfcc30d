#pragma once
#include "motion/CSprite.h"

namespace tessaly::script {
class CInstance;
}

namespace tessaly::motion {

class SpriteTable;

// An instance as the collision tests see it: the instance (its sprite, mask, image, scales and
// angle, and whether it is marked destroyed), the position its mask is placed at and its box.
// The place tests build one at another position instead of moving the instance there and back.
struct Shape {
  const script::CInstance* instance = nullptr;
  double x = 0;
  double y = 0;
  Box box;
};

Shape shapeOf(const script::CInstance& instance);
// The instance's shape at (x, y), with the box its collision sprite gives it there.
Shape shapeAt(const SpriteTable& sprites, const script::CInstance& instance, double x, double y);
// The sprite whose masks the instance collides with: the mask when mask_index is set, else the
// sprite; null when that index names no sprite (a bad mask_index does not fall back).
const CSprite* collisionSprite(const SpriteTable& sprites, const script::CInstance& instance);

}  // namespace tessaly::motion
