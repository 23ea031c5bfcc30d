#pragma once
#include <cstdint>
#include <vector>

#include "base/CStream.h"

namespace tessaly::format {

inline constexpr std::int32_t kPathVersion = 530;

struct PathPoint {
  double x = 0;
  double y = 0;
  double speed = 100;  // percent of the path speed

  bool operator==(const PathPoint&) const = default;
};

// The control points only; the smoothed points and the length are computed by the runtime.
struct PathRecord {
  std::int32_t kind = 0;  // 0 straight, 1 smooth
  bool closed = true;
  std::int32_t precision = 4;
  std::vector<PathPoint> points;

  bool operator==(const PathRecord&) const = default;
};

void read(base::CStream& s, PathRecord& record);
void write(base::CStream& s, const PathRecord& record);

}  // namespace tessaly::format
