#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "motion/Shape.h"

namespace tessaly::motion {

// One axis of a mask placed without rotation: room pixel p lies on mask column (or row)
// floor((p - r) / s + o), where r is the rounded position, s the scale and o the origin.
struct MaskAxis {
  double r = 0;
  double s = 1;
  double o = 0;
  std::int32_t size = 0;

  double index(double p) const { return std::floor((p - r) / s + o); }
  bool inside(double index) const { return index >= 0 && index < size; }  // false for NaN
};

// Pixels first..last of one axis that all lie on the same mask index of each placement (b is
// unused for a single placement).
struct PixelRun {
  std::int64_t first;
  std::int64_t last;
  std::int32_t a;
  std::int32_t b;
};

// The runs of pixels p0..p1 that lie inside the mask along `a` (and along `b` when given), in
// pixel order. A large scale makes many pixels share a mask pixel, so a test visits each mask
// pixel once instead of every room pixel of the overlap.
std::vector<PixelRun> maskRuns(const MaskAxis& a, std::int64_t p0, std::int64_t p1,
                               const MaskAxis* b = nullptr);

// How room pixels map onto the collision mask of an instance placed as its shape says. Invalid
// when the instance has no collision sprite or the sprite has no images.
class MaskPlacement {
 public:
  MaskPlacement(const SpriteTable& sprites, const Shape& shape);

  bool valid() const { return mask_ != nullptr; }
  bool rotated() const { return rotated_; }
  // Stretched along an axis, many room pixels lie on one mask pixel: walking the runs of maskRuns
  // then visits fewer pixels than walking the room's.
  bool stretched() const { return !(std::abs(sx_) <= 1 && std::abs(sy_) <= 1); }
  // The mask pixel under room point (px, py), false outside the mask.
  bool at(double px, double py) const;
  bool bit(std::int32_t mx, std::int32_t my) const { return mask_->bit(mx, my); }
  // Only without rotation.
  MaskAxis xAxis() const { return {rx_, sx_, ox_, mask_->width}; }
  MaskAxis yAxis() const { return {ry_, sy_, oy_, mask_->height}; }

 private:
  const TMask* mask_ = nullptr;
  bool rotated_ = false;
  double rx_ = 0, ry_ = 0, ox_ = 0, oy_ = 0, sx_ = 1, sy_ = 1, cos_ = 1, sin_ = 0;
};

}  // namespace tessaly::motion
