/*
 * Turns control points into the points a path is followed along, then adds up the distances
 * between them. A straight path copies the control points. A smooth path replaces each inner
 * control point with a quadratic curve between the midpoints of its two edges, split recursively
 * for up to precision levels. Every setter recomputes, so computed_ and length_ follow each
 * change.
 */
#include "motion/CPath.h"

#include <algorithm>
#include <cmath>

namespace tessaly::motion {

namespace {

ComputedPoint mid(const ComputedPoint& a, const ComputedPoint& b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.speed + b.speed) / 2, 0};
}

double squaredGap(const ComputedPoint& a, const ComputedPoint& b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// The quadratic piece from s to e with control point c, as points between its ends.
void subdivide(std::vector<ComputedPoint>& out, std::int32_t depth, const ComputedPoint& s,
               const ComputedPoint& c, const ComputedPoint& e) {
  if (depth <= 0) return;
  // This is the curve's middle point, (s + 2c + e) / 4; a half is split further only while its
  // control point lies more than 4 pixels (16 squared) from its end.
  const ComputedPoint m{(s.x + 2 * c.x + e.x) / 4, (s.y + 2 * c.y + e.y) / 4,
                        (s.speed + 2 * c.speed + e.speed) / 4, 0};
  if (squaredGap(c, s) > 16) subdivide(out, depth - 1, s, mid(s, c), m);
  out.push_back(m);
  if (squaredGap(c, e) > 16) subdivide(out, depth - 1, m, mid(c, e), e);
}

ComputedPoint pointOf(const PathPoint& p) {
  return {p.x, p.y, p.speed, 0};
}

std::int32_t kindOf(std::int32_t kind) {
  return kind == CPath::Smooth ? CPath::Smooth : CPath::Straight;
}

}  // namespace

CPath::CPath(const format::PathRecord& record)
    : points_(record.points),
      kind_(kindOf(record.kind)),
      closed_(record.closed),
      precision_(std::clamp(record.precision, 0, 8)) {
  compute();
}

void CPath::setKind(std::int32_t kind) {
  kind_ = kindOf(kind);
  compute();
}

void CPath::setClosed(bool closed) {
  closed_ = closed;
  compute();
}

void CPath::setPrecision(std::int32_t precision) {
  precision_ = std::clamp(precision, 0, 8);
  compute();
}

void CPath::compute() {
  computed_.clear();
  const auto n = static_cast<std::int64_t>(points_.size());
  // Indices wrap modulo n, so a closed smooth path reaches back to p(0) and p(1).
  const auto p = [&](std::int64_t k) { return pointOf(points_[static_cast<std::size_t>(k % n)]); };
  if (kind_ == Straight) {
    for (const PathPoint& point : points_) computed_.push_back(pointOf(point));
    if (closed_ && n > 0) computed_.push_back(p(0));
  } else if (n > 0) {
    if (!closed_) computed_.push_back(p(0));
    // An open path gets pieces around p(1) to p(n-2), so two points give just both ends; a closed
    // path gets one piece around every point. With precision 0 nothing is added between the ends,
    // so a closed smooth path ends up empty.
    for (std::int64_t k = 0; k <= (closed_ ? n - 1 : n - 3); ++k)
      subdivide(computed_, precision_, mid(p(k), p(k + 1)), p(k + 1), mid(p(k + 1), p(k + 2)));
    if (closed_ && !computed_.empty()) computed_.push_back(computed_.front());
    if (!closed_) computed_.push_back(p(n - 1));
  }
  for (std::size_t i = 1; i < computed_.size(); ++i)
    computed_[i].distance = computed_[i - 1].distance + std::sqrt(squaredGap(computed_[i], computed_[i - 1]));
  length_ = computed_.empty() ? 0 : computed_.back().distance;
}

ComputedPoint CPath::at(double t) const {
  if (computed_.empty()) return {};
  if (computed_.size() == 1 || length_ == 0) return computed_.front();
  if (!(t > 0)) return computed_.front();  // NaN included
  if (t >= 1) return computed_.back();
  const double d = t * length_;
  std::size_t i = 0;
  while (i + 2 < computed_.size() && computed_[i + 1].distance <= d) ++i;
  const ComputedPoint& a = computed_[i];
  const ComputedPoint& b = computed_[i + 1];
  if (b.distance == a.distance) return a;
  const double f = (d - a.distance) / (b.distance - a.distance);
  return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.speed + (b.speed - a.speed) * f, d};
}

}  // namespace tessaly::motion
