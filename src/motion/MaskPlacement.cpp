#include "motion/MaskPlacement.h"

#include <algorithm>
#include <numbers>

#include "world/InstanceModel.h"

namespace tessaly::motion {

namespace {

// A real that lies within [lo, hi] (NaN gives lo) as an integer.
std::int64_t clamped(double v, std::int64_t lo, std::int64_t hi) {
  if (!(v > static_cast<double>(lo))) return lo;
  if (!(v < static_cast<double>(hi))) return hi;
  return static_cast<std::int64_t>(v);
}

// The mapping is monotonic (increasing for s > 0), so a guess from its inverse, corrected by
// the mapping itself, finds the edges of a run exactly however the guess was rounded.

// The last pixel, p1 at most, of the run that starts at p on mask index v.
std::int64_t runEnd(const MaskAxis& a, std::int64_t p, std::int64_t p1, double v) {
  const double guess = a.s > 0 ? std::ceil((v + 1 - a.o) * a.s + a.r) - 1 : std::floor((v - a.o) * a.s + a.r);
  std::int64_t e = clamped(guess, p, p1);
  while (e < p1 && a.index(static_cast<double>(e + 1)) == v) ++e;
  while (e > p && a.index(static_cast<double>(e)) != v) --e;
  return e;
}

// The first pixel after p (p1 + 1 when none) whose index lies inside the mask, p's index v
// lying outside.
std::int64_t nextInside(const MaskAxis& a, std::int64_t p, std::int64_t p1, double v) {
  const bool increasing = a.s > 0;
  if (!(increasing ? v < 0 : v >= a.size)) return p1 + 1;  // past the mask, or NaN
  const auto reached = [&](std::int64_t q) {
    const double i = a.index(static_cast<double>(q));
    return increasing ? i >= 0 : i < a.size;
  };
  const double guess = increasing ? std::ceil(a.r - a.o * a.s) : std::floor((a.size - a.o) * a.s + a.r) + 1;
  std::int64_t q = clamped(guess, p + 1, p1 + 1);
  while (q > p + 1 && reached(q - 1)) --q;
  while (q <= p1 && !reached(q)) ++q;
  return q;
}

template <class Fn>
void forRuns(const MaskAxis& a, std::int64_t p0, std::int64_t p1, Fn&& fn) {
  // A zero or undefined scale puts every pixel outside the mask.
  if (a.s == 0 || std::isnan(a.s)) return;
  for (std::int64_t p = p0; p <= p1;) {
    const double v = a.index(static_cast<double>(p));
    if (!a.inside(v)) {
      p = nextInside(a, p, p1, v);
      continue;
    }
    const std::int64_t e = runEnd(a, p, p1, v);
    fn(p, e, static_cast<std::int32_t>(v));
    p = e + 1;
  }
}

std::int64_t imageOf(double imageIndex) {
  const double f = std::floor(imageIndex);
  return f > -9e18 && f < 9e18 ? static_cast<std::int64_t>(f) : 0;
}

}  // namespace

std::vector<PixelRun> maskRuns(const MaskAxis& a, std::int64_t p0, std::int64_t p1, const MaskAxis* b) {
  std::vector<PixelRun> runs;
  forRuns(a, p0, p1, [&](std::int64_t first, std::int64_t last, std::int32_t ia) {
    if (!b) return runs.push_back({first, last, ia, 0});
    forRuns(*b, first, last, [&](std::int64_t f, std::int64_t l, std::int32_t ib) {
      runs.push_back({f, l, ia, ib});
    });
  });
  return runs;
}

MaskPlacement::MaskPlacement(const SpriteTable& sprites, const Shape& shape) {
  const script::CInstance& i = *shape.instance;
  const CSprite* sprite = collisionSprite(sprites, i);
  if (!sprite || sprite->imageCount() == 0) return;
  mask_ = sprite->mask(imageOf(i.image_index));
  rx_ = std::nearbyint(shape.x);
  ry_ = std::nearbyint(shape.y);
  ox_ = sprite->xoffset();
  oy_ = sprite->yoffset();
  sx_ = i.image_xscale;
  sy_ = i.image_yscale;
  rotated_ = i.image_angle != 0;
  if (rotated_) {
    const double radians = i.image_angle * std::numbers::pi / 180.0;
    cos_ = std::cos(radians);
    sin_ = std::sin(radians);
  }
}

bool MaskPlacement::at(double px, double py) const {
  const double dx = px - rx_, dy = py - ry_;
  const double mx = std::floor(ox_ + (dx * cos_ - dy * sin_) / sx_);
  const double my = std::floor(oy_ + (dy * cos_ + dx * sin_) / sy_);
  if (!(mx >= 0 && mx < mask_->width && my >= 0 && my < mask_->height)) return false;
  return mask_->bit(static_cast<std::int32_t>(mx), static_cast<std::int32_t>(my));
}

}  // namespace tessaly::motion
