/*
 * Answers the world's questions about sprites and instance shapes from the sprite table, and
 * computes an instance's room box from its sprite box, origin, position, scales and angle.
 * updateBoundingBox recomputes the box at the current position, writes it to the instance's bbox
 * fields and, when an observer is set and the box changed, reports the old and new boxes.
 */
#include "motion/InstanceShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "motion/Shape.h"
#include "motion/CollisionTests.h"
#include "motion/Shape.h"
#include "motion/SpriteTable.h"
#include "script/RValue.h"
#include "world/InstanceModel.h"

namespace tessaly::motion {

namespace {

// Safe for any scale a game sets, infinities and NaN included.
std::int32_t rounded(double v) {
  return script::toInt32(v);
}

}  // namespace

const script::SpriteInfo* InstanceShapes::sprite(std::int32_t index) const {
  const CSprite* s = sprites_.get(index);
  return s ? &s->info() : nullptr;
}

void InstanceShapes::updateBoundingBox(script::CInstance& i) const {
  // Read before the fields are overwritten, so the observer gets the old box.
  const Box before = shapeOf(i).box;
  const Box b = shapeAt(sprites_, i, i.x, i.y).box;
  i.bbox_left = b.left, i.bbox_top = b.top, i.bbox_right = b.right, i.bbox_bottom = b.bottom;
  // An unchanged box is not reported.
  if (observer_ && b != before) observer_->boxChanged(i, before, b);
}

bool InstanceShapes::containsPoint(const script::CInstance& i, double x, double y) const {
  return pointHits(sprites_, shapeOf(i), x, y, true);
}

Box instanceBox(const Box& s, double ox, double oy, double x, double y, double xscale, double yscale,
                double angle) {
  Box b;
  if (angle == 0) {
    // Right and bottom are the far side of the last sprite pixel less one: sprite 0..15, origin 8,
    // scale 2 at x 100 gives left 84 and right 8·2 + 100 − 1 = 115.
    b.left = rounded((s.left - ox) * xscale + x);
    b.right = rounded((s.right - ox + 1) * xscale + x - 1);
    b.top = rounded((s.top - oy) * yscale + y);
    b.bottom = rounded(y + yscale * (s.bottom - oy + 1) - 1);
    // A negative scale reverses the edges, so they are swapped back into order.
    if (b.right < b.left) std::swap(b.left, b.right);
    if (b.bottom < b.top) std::swap(b.top, b.bottom);
    return b;
  }
  const double a = std::min(s.left, s.right), bb = std::max(s.left, s.right);
  const double c = std::min(s.top, s.bottom), d = std::max(s.top, s.bottom);
  const double x0 = (a - ox) * xscale, x1 = (bb - ox + 1) * xscale - 1;
  const double y0 = yscale * (c - oy), y1 = yscale * (d - oy + 1) - 1;
  const double radians = angle * std::numbers::pi / 180.0;
  const double co = std::cos(radians), si = std::sin(radians);
  // With an angle, the smallest and largest rotated offsets of the scaled box's edges bound the
  // result.
  b.left = rounded(std::min(si * y0, si * y1) + x + std::min(co * x0, co * x1));
  b.right = rounded(std::max(si * y0, si * y1) + std::max(co * x0, co * x1) + x);
  b.top = rounded(std::min(co * y0, co * y1) + y - std::max(si * x0, si * x1));
  b.bottom = rounded(std::max(co * y0, co * y1) + y - std::min(si * x0, si * x1));
  return b;
}

}  // namespace tessaly::motion
