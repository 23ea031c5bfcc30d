/*
 * Moves instances along their paths. StartPath records the path, speed and end action on the
 * instance and fixes the origin the path is laid from. FollowPath then advances path_position each
 * step and applies the end action once it passes 0 or 1. It places the instance at that origin
 * plus the path's offset from its first point, turned by path_orientation and scaled by
 * path_scale.
 */
#include "motion/PathFollowing.h"

#include <cmath>
#include <numbers>

#include "motion/MotionState.h"
#include "runtime/Runtime.h"
#include "world/World.h"

namespace tessaly::motion {

namespace {

// (u, v) turned by the instance's path orientation and multiplied by its path scale.
struct Placed {
  double x, y;
};
Placed oriented(const world::CInstance& i, double u, double v) {
  const double a = i.path_orientation * std::numbers::pi / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  // Example: orientation 90 and scale 1 turn (1, 0) into (0, -1).
  return {(u * c + v * s) * i.path_scale, (v * c - u * s) * i.path_scale};
}

}  // namespace

void StartPath(Runtime& rt, world::CInstance& i, std::int32_t path, double speed, std::int32_t endAction,
               bool absolute) {
  i.path_index = path;
  // A negative index just stops following, with no error.
  if (path < 0) return;
  const CPath* p = paths(rt).get(path);
  if (!p || !(p->length() > 0)) {
    i.path_index = -1;
    return;
  }
  i.path_speed = speed;
  // A negative speed starts at the end, position 1.
  i.path_position = i.path_positionprevious = speed < 0 ? 1 : 0;
  i.path_scale = 1;
  i.path_orientation = 0;
  i.path_endaction = endAction;
  if (absolute) {
    const ComputedPoint start = p->at(i.path_position);
    i.setPosition(world::world(rt), start.x, start.y);
  }
  // The origin is taken after any placement, so a relative start lays the path from where the
  // instance stands.
  i.pathOriginX = i.x;
  i.pathOriginY = i.y;
}

bool FollowPath(Runtime& rt, world::CInstance& i) {
  // A path scale of 0 would divide by zero: the instance then stands still on its path.
  if (i.path_index < 0 || i.path_speed == 0 || i.path_scale == 0) return false;
  const CPath* path = paths(rt).get(i.path_index);
  if (!path || !(path->length() > 0)) return false;
  double p = i.path_position;
  // Adds the path speed over the length, scaled by the point's speed divided by 100: speed 4 on a
  // 200-long path with point speed 100 and scale 1 adds 0.02.
  p += i.path_speed * (path->at(p).speed / (100 * i.path_scale)) / path->length();
  bool ended = false;
  if (p >= 1 || p <= 0) {
    ended = true;
    switch (i.path_endaction) {
      case kPathRestart:
        // Example: 1.03 becomes 0.03, and -0.02 becomes 0.98.
        p = p >= 0 ? p - 1 : p + 1;
        break;
      case kPathContinue: {
        // Shifts the origin by the path's start-to-end vector, so the next lap begins where this
        // one ended.
        const ComputedPoint first = path->at(0), last = path->at(1);
        const Placed d = oriented(i, last.x - first.x, last.y - first.y);
        const double sign = p >= 0 ? 1 : -1;
        i.pathOriginX += sign * d.x;
        i.pathOriginY += sign * d.y;
        p -= sign;
        break;
      }
      case kPathReverse:
        if (p >= 0) {
          // Mirrors the overshoot back in: 1.03 becomes 0.97 and the speed turns negative.
          p = 2 - p;
          i.path_speed = -std::abs(i.path_speed);
        } else {
          p = -p;
          i.path_speed = std::abs(i.path_speed);
        }
        break;
      default:
        // Any other end action sets the position to 1 and clears path_index.
        p = 1;
        i.path_index = -1;
    }
  }
  // Kept as computed, outside 0..1 too: the next step goes on from there.
  i.path_position = p;
  const ComputedPoint first = path->at(0), here = path->at(p);
  const Placed offset = oriented(i, here.x - first.x, here.y - first.y);
  const double tx = i.pathOriginX + offset.x, ty = i.pathOriginY + offset.y;
  i.setHspeed(tx - i.x);
  i.setVspeed(ty - i.y);
  i.setSpeed(0);
  i.setPosition(world::world(rt), tx, ty);
  // True whenever an end was passed this step, whatever the end action did.
  return ended;
}

}  // namespace tessaly::motion
