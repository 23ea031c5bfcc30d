#pragma once
#include "motion/Shape.h"

namespace tessaly::motion {

// The tests of one instance's shape against a point, a rectangle, an ellipse, a line and another
// instance. An instance marked destroyed never collides. A precise test needs a collision sprite
// with images and looks at the mask pixels that the room pixels of the overlap map to; without
// precision the box decides.

bool pointHits(const SpriteTable& sprites, const Shape& shape, double px, double py, bool precise);
// The rectangle with corners (x1, y1) and (x2, y2), given in any order.
bool rectangleHits(const SpriteTable& sprites, const Shape& shape, double x1, double y1, double x2, double y2,
                   bool precise);
// The ellipse inscribed in that rectangle.
bool ellipseHits(const SpriteTable& sprites, const Shape& shape, double x1, double y1, double x2, double y2,
                 bool precise);
bool lineHits(const SpriteTable& sprites, const Shape& shape, double x1, double y1, double x2, double y2,
              bool precise);
// Always precise; an instance never meets itself.
bool shapesMeet(const SpriteTable& sprites, const Shape& a, const Shape& b);

// Inclusive boxes that share at least one pixel.
inline bool boxesOverlap(const Box& a, const Box& b) {
  return !(std::int64_t{b.left} >= std::int64_t{a.right} + 1 ||
           std::int64_t{a.left} >= std::int64_t{b.right} + 1 ||
           std::int64_t{b.top} >= std::int64_t{a.bottom} + 1 ||
           std::int64_t{a.top} >= std::int64_t{b.bottom} + 1);
}

}  // namespace tessaly::motion
