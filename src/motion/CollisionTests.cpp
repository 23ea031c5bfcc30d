/*
 * Tests whether one instance's shape meets a point, a rectangle, an ellipse, a line or another
 * instance. Each test first rejects on the inclusive bounding box and the destroyed mark, answers
 * by the box alone when not precise, and otherwise builds a MaskPlacement to find which mask
 * pixels the room pixels of the overlap fall on. For an unrotated, stretched mask the tests walk
 * the runs from maskRuns, one bit per run pair, instead of every room pixel. Spans are inclusive
 * pixel ranges, and only the part of a shape inside the box is ever scanned.
 */
#include "motion/CollisionTests.h"

#include <algorithm>
#include <cmath>

#include "motion/MaskPlacement.h"
#include "world/InstanceModel.h"

namespace tessaly::motion {

namespace {

bool marked(const Shape& s) {
  return s.instance->destroyed;
}

// An inclusive range of pixels.
struct Span {
  // These defaults give first > last, so a default Span is empty and loops over it run zero times.
  std::int64_t first = 1;
  std::int64_t last = 0;
  bool empty() const { return first > last; }
};

// The pixels of [lo, hi] that also lie in [a, b] (a and b whole numbers or NaN, which drops out).
Span clip(std::int32_t lo, std::int32_t hi, double a, double b) {
  // Example: lo 3, hi 10, a 8, b 20 gives pixels 8..10; a 12 gives first 12 > last 10, the empty
  // span.
  const double f = std::max<double>(lo, a), l = std::min<double>(hi, b);
  if (!(f <= l)) return {};
  return {static_cast<std::int64_t>(f), static_cast<std::int64_t>(l)};
}

// The rejection shared by the rectangle, ellipse and line tests: the rectangle of the corners
// misses the box.
struct Corners {
  double xmin, ymin, xmax, ymax;
  Corners(double x1, double y1, double x2, double y2)
      : xmin(std::min(x1, x2)), ymin(std::min(y1, y2)), xmax(std::max(x1, x2)), ymax(std::max(y1, y2)) {}
  bool miss(const Box& b) const {
    // The box is inclusive, so as reals it reaches right + 1: a rectangle starting at right + 0.5
    // misses, while one ending exactly on left still touches.
    return xmin >= b.right + 1.0 || b.left > xmax || ymin >= b.bottom + 1.0 || b.top > ymax;
  }
};

// Some pixel of xs x ys passes `inside` and lies on a set mask pixel.
template <class Inside>
bool anyPixel(const MaskPlacement& m, Span xs, Span ys, Inside&& inside) {
  for (std::int64_t x = xs.first; x <= xs.last; ++x)
    for (std::int64_t y = ys.first; y <= ys.last; ++y) {
      const double px = static_cast<double>(x), py = static_cast<double>(y);
      if (inside(px, py) && m.at(px, py)) return true;
    }
  return false;
}

// Of a run of pixels, the one nearest to c: the pixel of the run where the ellipse reaches
// furthest, so the run has a pixel inside the ellipse exactly when this one is.
double nearest(const PixelRun& run, double c) {
  // The centre rounded, then held inside the run: for run 10..14, centre 20.3 gives 14 and centre
  // 12.6 gives 13.
  return std::clamp(std::nearbyint(c), static_cast<double>(run.first), static_cast<double>(run.last));
}

// Runs of mask pixels pay for a stretched mask; they need one without rotation.
bool byRuns(const MaskPlacement& m) { return !m.rotated() && m.stretched(); }

// Every pixel of xs × ys counts, so one bit per (column run, row run) pair decides, since all
// pixels of a pair lie on mask pixel (c.a, r.a).
bool rectanglePixels(const MaskPlacement& m, Span xs, Span ys) {
  if (xs.empty() || ys.empty()) return false;
  if (!byRuns(m)) return anyPixel(m, xs, ys, [](double, double) { return true; });
  const auto columns = maskRuns(m.xAxis(), xs.first, xs.last);
  const auto rows = maskRuns(m.yAxis(), ys.first, ys.last);
  for (const PixelRun& c : columns)
    for (const PixelRun& r : rows)
      if (m.bit(c.a, r.a)) return true;
  return false;
}

}  // namespace

bool pointHits(const SpriteTable& sprites, const Shape& shape, double px, double py, bool precise) {
  const Box& b = shape.box;
  // Room point as reals against [left, right + 1): x = right + 0.99 is inside, right + 1 is not; a
  // NaN coordinate fails every comparison and misses.
  if (marked(shape) || !(b.left <= px && px < b.right + 1.0 && b.top <= py && py < b.bottom + 1.0))
    return false;
  if (!precise) return true;
  const MaskPlacement m(sprites, shape);
  // The mask is read at the point rounded to the nearest whole pixel.
  return m.valid() && m.at(std::nearbyint(px), std::nearbyint(py));
}

bool rectangleHits(const SpriteTable& sprites, const Shape& shape, double x1, double y1, double x2, double y2,
                   bool precise) {
  const Corners c(x1, y1, x2, y2);
  const Box& b = shape.box;
  if (c.miss(b) || marked(shape)) return false;
  if (!precise) return true;
  const MaskPlacement m(sprites, shape);
  // Corners are rounded before clipping to the box: from 2.4 to 7.6 covers pixels 2..8.
  return m.valid() &&
         rectanglePixels(m, clip(b.left, b.right, std::nearbyint(c.xmin), std::nearbyint(c.xmax)),
                         clip(b.top, b.bottom, std::nearbyint(c.ymin), std::nearbyint(c.ymax)));
}

bool ellipseHits(const SpriteTable& sprites, const Shape& shape, double x1, double y1, double x2, double y2,
                 bool precise) {
  const Corners c(x1, y1, x2, y2);
  const Box& b = shape.box;
  if (c.miss(b) || marked(shape)) return false;
  // When the rounded corners share a column or row, the radius on that axis is zero and inEllipse
  // would divide by it, so the thin rectangle is tested instead.
  if (std::nearbyint(x1) == std::nearbyint(x2) || std::nearbyint(y1) == std::nearbyint(y2))
    return rectangleHits(sprites, shape, x1, y1, x2, y2, precise);
  const double el = std::nearbyint(c.xmin), er = std::nearbyint(c.xmax);
  const double et = std::nearbyint(c.ymin), eb = std::nearbyint(c.ymax);
  // Centre and radii come from the rounded corners: corners 0 and 10 give centre 5, radius 5.
  const double cx = (el + er) / 2, rx = (er - el) / 2, cy = (et + eb) / 2, ry = (eb - et) / 2;
  const auto inEllipse = [&](double u, double v) {
    const double du = (u - cx) / rx, dv = (v - cy) / ry;
    return du * du + dv * dv <= 1;
  };
  const double xc = (x1 + x2) / 2, yc = (y1 + y2) / 2;
  // Coarse test: the box spans the centre column or row of the unrounded corners, or one of its
  // corners lies in the ellipse.
  const bool overlap = (b.left <= xc && xc <= b.right) || (b.top <= yc && yc <= b.bottom) ||
                       inEllipse(b.left, b.top) || inEllipse(b.right, b.top) || inEllipse(b.left, b.bottom) ||
                       inEllipse(b.right, b.bottom);
  if (!overlap) return false;
  if (!precise) return true;
  const MaskPlacement m(sprites, shape);
  if (!m.valid()) return false;
  const Span xs = clip(b.left, b.right, el, er), ys = clip(b.top, b.bottom, et, eb);
  if (xs.empty() || ys.empty()) return false;
  if (!byRuns(m)) return anyPixel(m, xs, ys, inEllipse);
  const auto columns = maskRuns(m.xAxis(), xs.first, xs.last);
  const auto rows = maskRuns(m.yAxis(), ys.first, ys.last);
  for (const PixelRun& col : columns)
    for (const PixelRun& row : rows)
      if (m.bit(col.a, row.a) && inEllipse(nearest(col, cx), nearest(row, cy))) return true;
  return false;
}

bool lineHits(const SpriteTable& sprites, const Shape& shape, double x1, double y1, double x2, double y2,
              bool precise) {
  const Box& b = shape.box;
  if (Corners(x1, y1, x2, y2).miss(b) || marked(shape)) return false;
  double xa = x1, ya = y1, xb = x2, yb = y2;
  if (xb < xa) std::swap(xa, xb), std::swap(ya, yb);
  // Moves the left end onto the box's left edge along the line: (0,0) to (10,5) with left 4 gives
  // (4,2). A vertical line here would lie left of the box and was already rejected by Corners, so
  // xb - xa is not zero.
  if (xa < b.left) {
    ya += (b.left - xa) * (yb - ya) / (xb - xa);
    xa = b.left;
  }
  // The slope is taken with the already clipped first point, on purpose: which instances a line
  // meets must not change for the games that were made with it.
  if (xb > b.right + 1.0) {
    yb = yb + (b.right + 1.0 - xb) * (yb - ya) / (xb - xa);
    xb = b.right + 1.0;
  }
  // Both clipped ends above the box, or both below it: the segment misses within the box's
  // columns.
  if ((ya < b.top && yb < b.top) || (ya >= b.bottom + 1.0 && yb >= b.bottom + 1.0)) return false;
  if (!precise) return true;
  const MaskPlacement m(sprites, shape);
  if (!m.valid()) return false;
  xa = std::nearbyint(xa), ya = std::nearbyint(ya), xb = std::nearbyint(xb), yb = std::nearbyint(yb);
  // After rounding, a horizontal or vertical line is tested as the one-pixel-wide rectangle
  // between its ends.
  if (xa == xb || ya == yb) return rectangleHits(sprites, shape, xa, ya, xb, yb, true);
  // A steep line steps one row at a time and a flat one one column at a time, so the other
  // coordinate moves by at most one pixel per step.
  if (std::abs(xb - xa) < std::abs(yb - ya)) {
    const double ymin = std::min(ya, yb), ymax = std::max(ya, yb), xAtMin = ya < yb ? xa : xb;
    const Span ys = clip(b.top, b.bottom, ymin, ymax);
    for (std::int64_t y = ys.first; y <= ys.last; ++y) {
      const double py = static_cast<double>(y);
      // x is interpolated from the end with the smaller y; only rows inside the box are visited.
      if (m.at(xAtMin + (py - ymin) * (xb - xa) / (yb - ya), py)) return true;
    }
    return false;
  }
  const Span xs = clip(b.left, b.right, xa, xb);
  for (std::int64_t x = xs.first; x <= xs.last; ++x) {
    const double px = static_cast<double>(x);
    if (m.at(px, ya + (px - xa) * (yb - ya) / (xb - xa))) return true;
  }
  return false;
}

bool shapesMeet(const SpriteTable& sprites, const Shape& a, const Shape& b) {
  // Cheap rejections first: boxes, the same instance, a destroyed mark; then both masks must
  // exist.
  if (!boxesOverlap(a.box, b.box) || a.instance == b.instance || marked(a) || marked(b)) return false;
  const MaskPlacement ma(sprites, a), mb(sprites, b);
  if (!ma.valid() || !mb.valid()) return false;
  // Only the intersection of the two boxes can hold a pixel set in both masks.
  const Span xs{std::max(a.box.left, b.box.left), std::min(a.box.right, b.box.right)};
  const Span ys{std::max(a.box.top, b.box.top), std::min(a.box.bottom, b.box.bottom)};
  // Pixel by pixel when either mask is rotated, since runs need an unrotated axis, or when neither
  // is stretched, since runs would then be mostly single pixels.
  if (ma.rotated() || mb.rotated() || !(ma.stretched() || mb.stretched()))
    return anyPixel(ma, xs, ys, [&](double px, double py) { return mb.at(px, py); });
  const MaskAxis bx = mb.xAxis(), by = mb.yAxis();
  // Column runs are split wherever either mask's column changes; with none, no column lies inside
  // both masks and the rows are never computed.
  const auto columns = maskRuns(ma.xAxis(), xs.first, xs.last, &bx);
  if (columns.empty()) return false;
  const auto rows = maskRuns(ma.yAxis(), ys.first, ys.last, &by);
  for (const PixelRun& col : columns)
    for (const PixelRun& row : rows)
      if (ma.bit(col.a, row.a) && mb.bit(col.b, row.b)) return true;
  return false;
}

}  // namespace tessaly::motion
