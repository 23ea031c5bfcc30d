#pragma once
#include <cstdint>
#include <vector>

#include "format/PathRecord.h"

namespace tessaly::motion {

using format::PathPoint;

// A point of the path as it is followed: position, speed in percent and the distance along the
// path from its first point.
struct ComputedPoint {
  double x = 0;
  double y = 0;
  double speed = 100;
  double distance = 0;
};

// A path: the game's control points and settings, and the points and length computed from them,
// which every change keeps current.
class CPath {
 public:
  enum Kind : std::int32_t { Straight = 0, Smooth = 1 };

  CPath() = default;  // straight, closed, precision 4, no points
  explicit CPath(const format::PathRecord& record);

  const std::vector<PathPoint>& points() const { return points_; }
  std::int32_t kind() const { return kind_; }
  bool closed() const { return closed_; }
  std::int32_t precision() const { return precision_; }
  const std::vector<ComputedPoint>& computed() const { return computed_; }
  double length() const { return length_; }

  // Any kind but smooth is straight; the precision is kept within 0..8.
  void setKind(std::int32_t kind);
  void setClosed(bool closed);
  void setPrecision(std::int32_t precision);
  // Changes the control points through `edit`, then computes the path again.
  template <class Edit>
  void editPoints(Edit&& edit) {
    edit(points_);
    compute();
  }
  // Copies kind, closed, precision and the control points of `other`.
  void assign(const CPath& other) { *this = other; }

  // The point at relative position t (clamped to 0..1) along the computed points.
  ComputedPoint at(double t) const;

 private:
  void compute();

  std::vector<PathPoint> points_;
  std::int32_t kind_ = Straight;
  bool closed_ = true;
  std::int32_t precision_ = 4;
  std::vector<ComputedPoint> computed_;
  double length_ = 0;
};

}  // namespace tessaly::motion
