/*
 * Registers the script functions that query, edit, follow and draw paths in the runtime's path
 * table. Paths are looked up through pathArg, which gives null for a missing path and reports only
 * when given a message, so some functions fail silently and others report. Queries wrap a measure
 * in the query template and give -1 for a missing path. Point edits go through editPath, which
 * hands the control-point vector to a lambda. The geometric transforms also pass the centre of the
 * points' bounding box.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "functions/ResourceArguments.h"
#include "graphics/Graphics.h"
#include "motion/MotionFamilies.h"
#include "motion/MotionState.h"
#include "motion/PathFollowing.h"
#include "script/ErrorReport.h"
#include "runtime/Runtime.h"
#include "world/Conversions.h"

namespace tessaly::motion {

namespace {

using script::Call;
using script::RValue;
using world::argFlag;
using world::argInt;
using world::argReal;

using functions::indexArg;

// The path argument i names; null (reported with `message` when one is given) when none.
CPath* pathArg(Call& call, int i, const char* message = nullptr) {
  CPath* path = paths(call.rt).get(indexArg(call, i));
  // Without a message, a missing path is silent and only the null return tells the caller.
  if (!path && message) script::ReportActionError(call.rt, message, false);
  return path;
}

void path_exists(Call& call, RValue& result) {
  result.setReal(pathArg(call, 0) ? 1 : 0);
}

void path_name(Call& call, RValue& result) {
  result.setString(script::RString(paths(call.rt).name(indexArg(call, 0))));
}

// The queries give -1 for an absent path.
template <auto Measure>
void query(Call& call, RValue& result) {
  const CPath* path = pathArg(call, 0);
  // The measure also gets the call, so it can read further arguments such as a point index or
  // position.
  result.setReal(path ? Measure(*path, call) : -1);
}
constexpr auto kLength = [](const CPath& p, const Call&) { return p.length(); };
constexpr auto kKind = [](const CPath& p, const Call&) { return double(p.kind()); };
constexpr auto kClosed = [](const CPath& p, const Call&) { return p.closed() ? 1.0 : 0.0; };
constexpr auto kPrecision = [](const CPath& p, const Call&) { return double(p.precision()); };
// Counts control points as stored.
constexpr auto kNumber = [](const CPath& p, const Call&) { return double(p.points().size()); };

// Control point n; one out of range reads as (0, 0) with speed 1.
template <double PathPoint::*Field>
double controlPoint(const CPath& p, const Call& call) {
  const std::int64_t n = indexArg(call, 1);
  if (n < 0 || n >= static_cast<std::int64_t>(p.points().size())) return Field == &PathPoint::speed ? 1 : 0;
  return p.points()[static_cast<std::size_t>(n)].*Field;
}
template <double ComputedPoint::*Field>
double positionOn(const CPath& p, const Call& call) {
  // The position argument is passed to at as given.
  return p.at(argReal(call, 1)).*Field;
}

void path_set_kind(Call& call, RValue&) {
  if (CPath* path = pathArg(call, 0)) path->setKind(argInt(call, 1));
}
void path_set_closed(Call& call, RValue&) {
  if (CPath* path = pathArg(call, 0)) path->setClosed(argFlag(call, 1));
}
void path_set_precision(Call& call, RValue&) {
  if (CPath* path = pathArg(call, 0)) path->setPrecision(argInt(call, 1));
}

void path_add(Call& call, RValue& result) {
  // The result is the index the table gives the new, empty path.
  result.setReal(paths(call.rt).add(CPath()));
}

void path_duplicate(Call& call, RValue& result) {
  if (const CPath* path = pathArg(call, 0, "Trying to duplicate non-existing path."))
    result.setReal(paths(call.rt).add(*path));
}

void path_assign(Call& call, RValue&) {
  PathTable& table = paths(call.rt);
  const std::int64_t target = indexArg(call, 0);
  const CPath* source = table.get(indexArg(call, 1));
  // The source must exist, but the target only has to lie within the table's range.
  if (!source || target < 0 || target >= table.count()) {
    script::ReportActionError(call.rt, "Error assigning a path.", false);
    return;
  }
  table.assign(target, CPath(*source));
}

void path_append(Call& call, RValue&) {
  CPath* path = pathArg(call, 0, "Appending to non-existing path.");
  if (!path) return;
  const CPath* other = pathArg(call, 1, "Appending a non-existing path.");
  if (!other) return;
  const std::vector<PathPoint> added = other->points();  // a copy: the path may append itself
  path->editPoints(
      [&](std::vector<PathPoint>& points) { points.insert(points.end(), added.begin(), added.end()); });
}

void path_delete(Call& call, RValue& result) {
  // Gives 1 only when a path was deleted; otherwise the result is never written.
  if (!pathArg(call, 0, "Trying to delete non-existing path.")) return;
  paths(call.rt).remove(indexArg(call, 0));
  result.setReal(1);
}

// Changes the control points of the path in argument 0, when it exists.
template <class Edit>
void editPath(Call& call, Edit&& edit) {
  // A missing path is skipped without a report.
  if (CPath* path = pathArg(call, 0)) path->editPoints(edit);
}

PathPoint pointArgs(const Call& call, int first) {
  // Reads three consecutive arguments starting at first, in PathPoint's field order.
  return {argReal(call, first), argReal(call, first + 1), argReal(call, first + 2)};
}

void path_add_point(Call& call, RValue&) {
  editPath(call, [&](std::vector<PathPoint>& p) { p.push_back(pointArgs(call, 1)); });
}

void path_insert_point(Call& call, RValue&) {
  const std::int64_t n = indexArg(call, 1);
  editPath(call, [&](std::vector<PathPoint>& p) {
    // An index equal to the size appends; indices outside 0..size are ignored.
    if (n >= 0 && n <= static_cast<std::int64_t>(p.size())) p.insert(p.begin() + n, pointArgs(call, 2));
  });
}

void path_change_point(Call& call, RValue&) {
  const std::int64_t n = indexArg(call, 1);
  editPath(call, [&](std::vector<PathPoint>& p) {
    if (n >= 0 && n < static_cast<std::int64_t>(p.size()))
      p[static_cast<std::size_t>(n)] = pointArgs(call, 2);
  });
}

void path_delete_point(Call& call, RValue&) {
  const std::int64_t n = indexArg(call, 1);
  editPath(call, [&](std::vector<PathPoint>& p) {
    // Out-of-range indices change nothing.
    if (n >= 0 && n < static_cast<std::int64_t>(p.size())) p.erase(p.begin() + n);
  });
}

void path_clear_points(Call& call, RValue&) {
  editPath(call, [](std::vector<PathPoint>& p) { p.clear(); });
}

void path_reverse(Call& call, RValue&) {
  editPath(call, [](std::vector<PathPoint>& p) { std::reverse(p.begin(), p.end()); });
}

// The centre of the smallest box holding the control points (0, 0 without points).
struct Centre {
  double x, y;
  explicit Centre(const std::vector<PathPoint>& points) {
    double left = 1e8, top = 1e8, right = -1e8, bottom = -1e8;
    for (const PathPoint& p : points) {
      left = std::min(left, p.x), right = std::max(right, p.x);
      top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    // Example: points (0, 0) and (100, 40) give the centre (50, 20).
    x = (left + right) / 2, y = (top + bottom) / 2;
  }
};

// Changes every control point by change(point, centre).
template <class Change>
void transform(Call& call, Change&& change) {
  editPath(call, [&](std::vector<PathPoint>& points) {
    // The centre is taken once, before any point changes, so every point moves about the same
    // centre.
    const Centre c(points);
    for (PathPoint& p : points) change(p, c);
  });
}

void path_mirror(Call& call, RValue&) {
  // Mirrors across the vertical line through the centre: with centre x 50, x 10 becomes 90.
  transform(call, [](PathPoint& p, const Centre& c) { p.x = 2 * c.x - p.x; });
}

void path_flip(Call& call, RValue&) {
  transform(call, [](PathPoint& p, const Centre& c) { p.y = 2 * c.y - p.y; });
}

void path_rotate(Call& call, RValue&) {
  // At 90 degrees, a point 1 right of the centre moves to 1 toward smaller y, the same sense as
  // path orientation.
  const double a = argReal(call, 1) * std::numbers::pi / 180.0, co = std::cos(a), si = std::sin(a);
  transform(call, [&](PathPoint& p, const Centre& c) {
    const double dx = p.x - c.x, dy = p.y - c.y;
    p.x = c.x + dx * co + dy * si;
    p.y = c.y + dy * co - dx * si;
  });
}

void path_scale(Call& call, RValue&) {
  const double xs = argReal(call, 1), ys = argReal(call, 2);
  transform(call, [&](PathPoint& p, const Centre& c) {
    // Scale 2 doubles each distance from the centre, and negative scales also mirror.
    p.x = c.x + (p.x - c.x) * xs;
    p.y = c.y + (p.y - c.y) * ys;
  });
}

void path_shift(Call& call, RValue&) {
  const double dx = argReal(call, 1), dy = argReal(call, 2);
  editPath(call, [&](std::vector<PathPoint>& points) {
    // Shifting needs no centre, so it edits the points directly.
    for (PathPoint& p : points) p.x += dx, p.y += dy;
  });
}

void path_start(Call& call, RValue&) {
  // Unlike action_path, the fourth argument passes through as given: true places the instance at
  // the path's start.
  if (call.self)
    StartPath(call.rt, *call.self, argInt(call, 0), argReal(call, 1), argInt(call, 2), argFlag(call, 3));
}

void path_end(Call& call, RValue&) {
  // Only clears the index, like action_path_end.
  if (call.self) call.self->path_index = -1;
}

void draw_path(Call& call, RValue&) {
  const CPath* path = pathArg(call, 0, "Trying to drawn non-existing path.");
  if (!path) return;
  // One vertex per 4 pixels of length: a 400-long path gives n 100 and 101 vertices.
  const double n = std::nearbyint(path->length() / 4);
  // A length of 2 or less rounds to 0 and draws nothing; NaN fails the test too.
  if (!(n > 0)) return;
  graphics::Graphics& g = graphics::graphics(call.rt);
  const ComputedPoint first = path->at(0);
  const bool absolute = argFlag(call, 3);
  // When relative, the path is shifted so its first point lands on the given position: first x 10
  // with argument 100 gives dx 90.
  const double dx = absolute ? 0 : argReal(call, 1) - first.x, dy = absolute ? 0 : argReal(call, 2) - first.y;
  // Long paths go out in strips of 500 points, each starting at the last point of the one before.
  constexpr std::size_t kStrip = 500;
  std::vector<graphics::Vertex> strip;
  // The cap bounds the loop for very long paths.
  const auto steps = static_cast<std::int64_t>(std::min(n, 1e7));
  for (std::int64_t i = 0; i <= steps; ++i) {
    const ComputedPoint p = path->at(double(i) / n);
    // Depth and colour come from the current draw state.
    strip.push_back({float(p.x + dx), float(p.y + dy), float(g.drawState.depth), g.drawState.colour, 0, 0});
    if (strip.size() == kStrip) {
      g.draw(graphics::Primitive::LineStrip, -1, graphics::Addressing::Clamp, strip);
      strip.erase(strip.begin(), strip.end() - 1);
    }
  }
  // A lone leftover vertex was already drawn as the last point of the previous strip, so it is
  // skipped.
  if (strip.size() > 1) g.draw(graphics::Primitive::LineStrip, -1, graphics::Addressing::Clamp, strip);
}

// path_name and path_get_name share one handler.
constexpr script::FunctionSpec kFunctions[] = {
    {"path_exists", path_exists, 1},
    {"path_name", path_name, 1},
    {"path_get_name", path_name, 1},
    {"path_get_length", query<kLength>, 1},
    {"path_get_kind", query<kKind>, 1},
    {"path_get_closed", query<kClosed>, 1},
    {"path_get_precision", query<kPrecision>, 1},
    {"path_get_number", query<kNumber>, 1},
    {"path_get_point_x", query<controlPoint<&PathPoint::x>>, 2},
    {"path_get_point_y", query<controlPoint<&PathPoint::y>>, 2},
    {"path_get_point_speed", query<controlPoint<&PathPoint::speed>>, 2},
    {"path_get_x", query<positionOn<&ComputedPoint::x>>, 2},
    {"path_get_y", query<positionOn<&ComputedPoint::y>>, 2},
    {"path_get_speed", query<positionOn<&ComputedPoint::speed>>, 2},
    {"path_set_kind", path_set_kind, 2},
    {"path_set_closed", path_set_closed, 2},
    {"path_set_precision", path_set_precision, 2},
    {"path_add", path_add, 0},
    {"path_duplicate", path_duplicate, 1},
    {"path_assign", path_assign, 2},
    {"path_append", path_append, 2},
    {"path_delete", path_delete, 1},
    {"path_add_point", path_add_point, 4},
    {"path_insert_point", path_insert_point, 5},
    {"path_change_point", path_change_point, 5},
    {"path_delete_point", path_delete_point, 2},
    {"path_clear_points", path_clear_points, 1},
    {"path_reverse", path_reverse, 1},
    {"path_mirror", path_mirror, 1},
    {"path_flip", path_flip, 1},
    {"path_rotate", path_rotate, 2},
    {"path_scale", path_scale, 3},
    {"path_shift", path_shift, 3},
    {"path_start", path_start, 4},
    {"path_end", path_end, 0},
    {"draw_path", draw_path, 4},
};

}  // namespace

std::span<const script::FunctionSpec> pathFunctions() {
  return kFunctions;
}

}  // namespace tessaly::motion
