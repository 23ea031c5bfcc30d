#pragma once
#include <cstdint>

#include "motion/MotionState.h"

namespace tessaly::motion {

// What counts as an obstacle for the stepping functions: an instance of `object` (as
// place_meeting names it; -1 and -2 already turned into ids), or else solid instances, or all
// instances when `all`.
struct Obstacles {
  bool byObject = false;
  std::int32_t object = 0;
  bool all = false;
};

// One step of at most `stepSize` straight towards (x, y), taken only when the place is free;
// true when the goal is reached (also when it was blocked).
bool LinearStep(Runtime& rt, script::CInstance& self, double x, double y, double stepSize,
                const Obstacles& obstacles);
// One step towards (x, y) that turns around obstacles by at most maxrot degrees.
bool PotentialStep(Runtime& rt, script::CInstance& self, double x, double y, double stepSize,
                   const Obstacles& obstacles);

// The path of repeated steps into `path` (made straight and open), the instance left as it was;
// false when the steps cannot reach the goal (for potential steps: before the path grows longer
// than `factor` times the straight distance).
bool LinearPath(Runtime& rt, script::CInstance& self, CPath& path, double x, double y, double stepSize,
                const Obstacles& obstacles);
bool PotentialPath(Runtime& rt, script::CInstance& self, CPath& path, double x, double y, double stepSize,
                   double factor, const Obstacles& obstacles);

// The direction from (x1, y1) to (x2, y2) in degrees, 0 when they coincide.
double pointDirection(double x1, double y1, double x2, double y2);

}  // namespace tessaly::motion
