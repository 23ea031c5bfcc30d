/*
 * Moves an instance towards a goal one step at a time, and plans paths by running those same steps
 * on the live instance. LinearStep goes straight. PotentialStep turns around obstacles using the
 * shared potential settings in motionState. Both test places through isFree, which either looks
 * for one object set or for solid or all instances. LinearPath and PotentialPath repeat the steps,
 * record each position in a PathBuilder and store it into the CPath. A Restore guard puts back the
 * position and direction on every return.
 */
#include "motion/Planning.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "motion/PlaceTester.h"
#include "runtime/Runtime.h"
#include "world/World.h"

namespace tessaly::motion {

namespace {

using world::CInstance;

constexpr double kRadians = std::numbers::pi / 180.0;
// A path search gives up at this many points: a goal that many steps away would take more memory
// than a game has.
constexpr std::size_t kMostPathPoints = 1000000;

bool isFree(Runtime& rt, const CInstance& self, double x, double y, const Obstacles& o) {
  // With an object set, a place is free when no instance of that set is met there.
  if (o.byObject) return instancePlace(rt, self, x, y, o.object) == nullptr;
  return placeFree(rt, self, x, y, o.all ? Against::All : Against::Solid);
}

// Turns towards (x, y) and moves there.
void moveTo(Runtime& rt, CInstance& self, double x, double y) {
  // Direction is set first, so it comes from the old position.
  self.setDirection(pointDirection(self.x, self.y, x, y));
  self.setPosition(world::world(rt), x, y);
}

double wrapped(double degrees) {
  // Maps any angle into [0, 360) with floor, so negatives work: -90 gives -90 - 360 * floor(-0.25)
  // = 270.
  return degrees - 360 * std::floor(degrees / 360);
}

// The angle between two directions, 0..180.
double between(double a, double b) {
  const double d = std::abs(wrapped(a) - wrapped(b));
  // Takes the shorter way round: 350 and 10 differ by 340, giving 20.
  return d > 180 ? 360 - d : d;
}

// The points of a straight open path added one by one, its length summed as the path sums it.
class PathBuilder {
 public:
  void add(double x, double y) {
    if (!points_.empty()) {
      const PathPoint& last = points_.back();
      length_ += std::sqrt((x - last.x) * (x - last.x) + (y - last.y) * (y - last.y));
    }
    points_.push_back({x, y, 100});
  }
  double length() const { return length_; }
  bool full() const { return points_.size() >= kMostPathPoints; }
  void store(CPath& path) {
    path.setKind(CPath::Straight);
    path.setClosed(false);
    // Moves the points out, so the builder is empty afterwards.
    path.editPoints([&](std::vector<PathPoint>& points) { points = std::move(points_); });
  }

 private:
  std::vector<PathPoint> points_;
  double length_ = 0;
};

// Puts the instance back where the search found it.
class Restore {
 public:
  Restore(Runtime& rt, CInstance& self)
      : rt_(rt), self_(self), x_(self.x), y_(self.y), direction_(self.direction) {}
  // Runs on every return of a path search, so the trial steps leave no lasting change. Position
  // goes back through setPosition, as in the steps themselves.
  ~Restore() {
    self_.setPosition(world::world(rt_), x_, y_);
    self_.setDirection(direction_);
  }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

 private:
  Runtime& rt_;
  CInstance& self_;
  double x_, y_, direction_;
};

}  // namespace

double pointDirection(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  // Screen y grows downward, so straight down (dy > 0) is 270. Equal points give 0.
  if (dx == 0) return dy > 0 ? 270 : dy < 0 ? 90 : 0;
  const double a = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
  // Negates atan2's y-up angle and brings it into [0, 360): dx=1, dy=-1 gives atan2 -45, so 45;
  // dx=1, dy=1 gives 45, so 315.
  return a > 0 ? 360 - a : -a;
}

bool LinearStep(Runtime& rt, CInstance& self, double x, double y, double stepSize,
                const Obstacles& obstacles) {
  // Already at the goal: reached without any place test.
  if (self.x == x && self.y == y) return true;
  const double dx = x - self.x, dy = y - self.y, d = std::sqrt(dx * dx + dy * dy);
  const bool reached = d <= stepSize;
  // Example: at (0, 0), goal (30, 40), step 10: d = 50, so the step goes to (6, 8).
  const double cx = reached ? x : self.x + dx * stepSize / d, cy = reached ? y : self.y + dy * stepSize / d;
  // A blocked step leaves the instance where it is. The result still says whether the goal lay
  // within this step.
  if (isFree(rt, self, cx, cy, obstacles)) moveTo(rt, self, cx, cy);
  return reached;
}

bool PotentialStep(Runtime& rt, CInstance& self, double x, double y, double stepSize,
                   const Obstacles& obstacles) {
  if (self.x == x && self.y == y) return true;
  const double dx = x - self.x, dy = y - self.y;
  // Within one step the goal itself is tried, and the result is true whether or not the move
  // happened.
  if (std::sqrt(dx * dx + dy * dy) <= stepSize) {
    if (isFree(rt, self, x, y, obstacles)) moveTo(rt, self, x, y);
    return true;
  }
  const PotentialSettings& settings = motionState(rt).potential;
  const auto tryDirection = [&](double a) {
    // Refuses directions that turn more than maxrot away from the current heading.
    if (between(self.direction, a) > settings.maxrot) return false;
    // The sine is negated to match pointDirection's downward screen y.
    const double c = std::cos(a * kRadians), s = -std::sin(a * kRadians);
    const double ahead = stepSize * settings.ahead;
    // A look-ahead point stepSize * ahead out must be free, and then the step point itself.
    if (!isFree(rt, self, self.x + ahead * c, self.y + ahead * s, obstacles)) return false;
    const double nx = self.x + stepSize * c, ny = self.y + stepSize * s;
    if (!isFree(rt, self, nx, ny, obstacles)) return false;
    self.setDirection(a);
    self.setPosition(world::world(rt), nx, ny);
    return true;
  };
  const double goal = pointDirection(self.x, self.y, x, y);
  // Tries the goal direction first, then goal - f and goal + f for f growing by rotstep below 180.
  // The first direction that works moves the instance, and false means the goal is not yet
  // reached. Example, rotstep 10: goal, goal, goal-10, goal+10, goal-20 and so on.
  for (double f = 0; f < 180; f += settings.rotstep)
    if (tryDirection(goal - f) || tryDirection(goal + f)) return false;
  // No direction worked. With onspot the instance turns by maxrot in place, so later calls can try
  // other directions.
  if (settings.onspot) self.setDirection(self.direction + settings.maxrot);
  return false;
}

bool LinearPath(Runtime& rt, CInstance& self, CPath& path, double x, double y, double stepSize,
                const Obstacles& obstacles) {
  // !(stepSize > 0) rejects zero, negative and NaN, leaving the path untouched.
  if (!(stepSize > 0)) return false;
  const Restore restore(rt, self);
  PathBuilder built;
  bool found = false;
  // Records where each step starts. The loop ends on reaching the goal, on the point cap, or on a
  // step that did not move.
  while (!found && !built.full()) {
    built.add(self.x, self.y);
    const double px = self.x, py = self.y;
    found = LinearStep(rt, self, x, y, stepSize, obstacles);
    // A step that did not move would be tried again from the same place with the same result, so
    // the search stops.
    if (!found && self.x == px && self.y == py) break;
  }
  if (found) built.add(x, y);
  // The path is stored even when the goal was not found, holding the points visited.
  built.store(path);
  return found;
}

bool PotentialPath(Runtime& rt, CInstance& self, CPath& path, double x, double y, double stepSize,
                   double factor, const Obstacles& obstacles) {
  // Written negated so that NaN is rejected along with factor < 1 and stepSize <= 0.
  if (!(factor >= 1) || !(stepSize > 0)) return false;
  // The longest path allowed: goal 100 away with factor 2 gives 200.
  const double limit = factor * std::sqrt((x - self.x) * (x - self.x) + (y - self.y) * (y - self.y));
  // Once the instance has turned a full circle without moving it has tried every direction, and
  // will never move again: the search ends there.
  const double stuck = std::ceil(360 / motionState(rt).potential.maxrot) + 1;
  const Restore restore(rt, self);
  PathBuilder built;
  built.add(self.x, self.y);
  bool found = false;
  // `still` counts steps in a row without movement and goes back to 0 whenever the instance moves.
  for (double still = 0; still <= stuck && !built.full();) {
    const double px = self.x, py = self.y;
    found = PotentialStep(rt, self, x, y, stepSize, obstacles);
    if (found) break;
    built.add(self.x, self.y);
    // The search gives up once the recorded path is longer than `limit`.
    if (built.length() > limit) break;
    still = self.x == px && self.y == py ? still + 1 : 0;
  }
  if (found) built.add(x, y);
  built.store(path);
  return found;
}

}  // namespace tessaly::motion
