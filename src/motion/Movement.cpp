/*
 * Carries out the movement operations on one instance. moveContact and moveOutside walk in unit
 * steps along a direction. Each place is tested with a single PlaceTester built over the box swept
 * by the whole walk. moveBounce builds its tester around the current and previous boxes.
 * moveRandom, moveWrap and moveSnap compute a target and place the instance through setPosition.
 */
#include "motion/Movement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "motion/SpriteTable.h"
#include "runtime/Runtime.h"
#include "world/World.h"

namespace tessaly::motion {

namespace {

using world::CInstance;

constexpr double kRadians = std::numbers::pi / 180.0;
// A game asking for more unit steps than this would never get control back.
constexpr double kMostSteps = 1000000;

std::int64_t allowedSteps(double maxdist) {
  // The negated test sends NaN, as well as zero and negatives, to the 1000-step default.
  if (!(maxdist > 0)) return 1000;
  // Example: 7.6 gives 8 steps, and huge values stop at kMostSteps.
  return static_cast<std::int64_t>(std::min(std::nearbyint(maxdist), kMostSteps));
}

struct UnitStep {
  double dx, dy;
  // dy is negated: direction 90 gives (0, -1), a step toward smaller y.
  explicit UnitStep(double direction)
      : dx(std::cos(direction * kRadians)), dy(-std::sin(direction * kRadians)) {}
};

// Tests for every place from where the instance is up to `steps` unit steps on.
PlaceTester along(Runtime& rt, const CInstance& self, const UnitStep& u, std::int64_t steps,
                  Against against) {
  const SpriteTable& table = sprites(rt);
  const double n = static_cast<double>(steps);
  const Box start = shapeAt(table, self, self.x, self.y).box;
  const Box end = shapeAt(table, self, self.x + u.dx * n, self.y + u.dy * n).box;
  // The walk is a straight line, so the union of the start and end boxes covers every place in
  // between.
  return PlaceTester(rt, self, against, unite(start, end, 2));
}

double randomBelow(Runtime& rt, double n) {
  // NaN and negatives become 0, and values beyond the 32-bit range are capped, so the cast stays
  // in range.
  const double bound = std::clamp(std::isnan(n) ? 0.0 : n, 0.0, 4294967295.0);
  return rt.random.nextBelow(static_cast<std::uint32_t>(bound));
}

// v snapped down to a multiple of snap when snap is positive.
double snappedDown(double v, double snap) {
  // Rounds down, not to nearest: 37 on a grid of 16 gives 32.
  return snap > 0 ? snap * std::floor(v / snap) : v;
}

}  // namespace

void motionSet(CInstance& self, double direction, double speed) {
  self.setDirection(direction);
  self.setSpeed(speed);
}

void moveTowardsPoint(CInstance& self, double x, double y, double speed) {
  self.setHspeed(x - self.x);
  self.setVspeed(y - self.y);
  self.setSpeed(speed);
}

void moveContact(Runtime& rt, CInstance& self, double direction, double maxdist, Against against) {
  const UnitStep u(direction);
  const std::int64_t steps = allowedSteps(maxdist);
  const PlaceTester tester = along(rt, self, u, steps, against);
  // A walk that starts blocked does not move at all.
  if (!tester.free(self.x, self.y)) return;
  const world::World& w = world::world(rt);
  for (std::int64_t i = 0; i < steps; ++i) {
    const double x = self.x + u.dx, y = self.y + u.dy;
    // Stops before the first blocked place, so the instance ends touching rather than overlapping.
    if (!tester.free(x, y)) return;
    self.setPosition(w, x, y);
  }
}

void moveOutside(Runtime& rt, CInstance& self, double direction, double maxdist, Against against) {
  const UnitStep u(direction);
  const std::int64_t steps = allowedSteps(maxdist);
  const PlaceTester tester = along(rt, self, u, steps, against);
  const world::World& w = world::world(rt);
  // Moves until free or out of steps; a start that is already free does nothing.
  for (std::int64_t i = 0; i < steps && !tester.free(self.x, self.y); ++i)
    self.setPosition(w, self.x + u.dx, self.y + u.dy);
}

void moveBounce(Runtime& rt, CInstance& self, bool advanced, Against against) {
  const world::World& w = world::world(rt);
  const SpriteTable& table = sprites(rt);
  // Every place tried lies within one speed of the current or the previous position.
  const double reach = std::min(std::abs(self.speed) + std::abs(self.hspeed) + std::abs(self.vspeed), 1e9);
  const Box here = shapeAt(table, self, self.x, self.y).box;
  const Box before = shapeAt(table, self, self.xprevious, self.yprevious).box;
  const PlaceTester tester(
      rt, self, against, unite(here, before, static_cast<std::int32_t>(std::isnan(reach) ? 1e9 : reach) + 2));
  bool bounced = false;
  // When blocked now, the instance first steps back to its previous position, which counts as a
  // bounce.
  if (!tester.free(self.x, self.y)) {
    self.setPosition(w, self.xprevious, self.yprevious);
    bounced = true;
  }
  if (advanced) {
    // The direction is rounded to the nearest 10 degrees: 47 gives 50.
    const double m = 10 * std::nearbyint(self.direction / 10);
    const auto freeToward = [&](double d) {
      return tester.free(self.x + std::cos(d * kRadians) * self.speed,
                         self.y - std::sin(d * kRadians) * self.speed);
    };
    double clockwise = m, counter = m;
    // Turns clockwise in 10-degree steps, at most 35, until a move at full speed is free; each
    // blocked try marks a bounce.
    for (int k = 0; k < 35; ++k) {
      clockwise -= 10;
      if (freeToward(clockwise)) break;
      bounced = true;
    }
    for (int k = 0; k < 35; ++k) {
      counter += 10;
      if (freeToward(counter)) break;
      bounced = true;
    }
    // Example: m 50, with the first free tries at 0 clockwise and 60 counter-clockwise, gives 0 +
    // 60 + 180 - 50 = 190.
    if (bounced) self.setDirection(clockwise + counter + 180 - m);
    return;
  }
  const bool h = tester.free(self.x + self.hspeed, self.y);
  const bool v = tester.free(self.x, self.y + self.vspeed);
  const bool d = tester.free(self.x + self.hspeed, self.y + self.vspeed);
  // Both axes blocked, or each axis free alone but the diagonal blocked, reverses both speeds;
  // otherwise only the blocked axis reverses.
  if ((!h && !v) || (h && v && !d)) {
    self.setHspeed(-self.hspeed);
    self.setVspeed(-self.vspeed);
  } else if (!h) {
    self.setHspeed(-self.hspeed);
  } else if (!v) {
    self.setVspeed(-self.vspeed);
  }
}

void moveRandom(Runtime& rt, CInstance& self, double hsnap, double vsnap) {
  const world::World& w = world::world(rt);
  const world::CRoom& room = w.current();
  double xlo = 0, xhi = room.width, ylo = 0, yhi = room.height;
  if (self.hasShape(w)) {
    // Keeps the bounding box inside the room: x 100 with bbox_left 90 and bbox_right 120 in a
    // 640-wide room gives 10 to 620.
    xlo = std::nearbyint(self.x - self.bbox_left);
    xhi = std::nearbyint(self.x + room.width - self.bbox_right);
    ylo = std::nearbyint(self.y - self.bbox_top);
    yhi = std::nearbyint(self.y + room.height - self.bbox_bottom);
  }
  const double hs = std::nearbyint(hsnap), vs = std::nearbyint(vsnap);
  // After 100 blocked tries, the instance stays where it is.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const double x = snappedDown(xlo + randomBelow(rt, xhi - xlo), hs);
    const double y = snappedDown(ylo + randomBelow(rt, yhi - ylo), vs);
    if (placeFree(rt, self, x, y, Against::Solid)) return self.setPosition(w, x, y);
  }
}

void moveWrap(Runtime& rt, CInstance& self, bool horizontal, bool vertical, double margin) {
  const world::World& w = world::world(rt);
  const auto wrapped = [margin](double v, double size) {
    // Passing the margin on one side reappears beyond the margin on the other: with margin 0 and
    // width 640, x -3 becomes 637.
    if (v < -margin) return v + size + 2 * margin;
    if (v > size + margin) return v - (size + 2 * margin);
    return v;
  };
  const world::CRoom& room = w.current();
  self.setPosition(w, horizontal ? wrapped(self.x, room.width) : self.x,
                   vertical ? wrapped(self.y, room.height) : self.y);
}

void moveSnap(Runtime& rt, CInstance& self, double hsnap, double vsnap) {
  // Rounds to the nearest multiple, unlike moveRandom's floor: on a grid of 16, 37 gives 32 and 41
  // gives 48.
  const double x = hsnap > 0 ? hsnap * std::nearbyint(self.x / hsnap) : self.x;
  const double y = vsnap > 0 ? vsnap * std::nearbyint(self.y / vsnap) : self.y;
  self.setPosition(world::world(rt), x, y);
}

bool placeSnapped(const CInstance& self, double hsnap, double vsnap) {
  const auto on = [](double v, double snap) {
    // A non-positive or NaN snap counts as aligned; the 0.001 tolerance absorbs rounding error.
    return !(snap > 0) || std::abs(v - snap * std::nearbyint(v / snap)) < 0.001;
  };
  return on(self.x, hsnap) && on(self.y, vsnap);
}

}  // namespace tessaly::motion
