/*
 * Implements the script functions for collision, placement and distance queries, listed with their
 * argument counts in kFunctions and handed out by collisionFunctions. Each handler reads its
 * arguments from the Call and tests instances through placeFree, instancePlace, findInSet and the
 * hit tests. It writes the result as a real: 1 or 0 for yes or no, or an id through idOf for an
 * instance. Handlers that need a calling instance leave the result as it was when there is none,
 * except instance_place and distance_to_object.
 */
#include <cmath>
#include <string>

#include "motion/CollisionTests.h"
#include "motion/InstanceSets.h"
#include "motion/MotionFamilies.h"
#include "motion/PlaceTester.h"
#include "motion/SpriteTable.h"
#include "script/ErrorReport.h"
#include "world/Conversions.h"
#include "world/Instances.h"
#include "world/World.h"

namespace tessaly::motion {

namespace {

using script::Call;
using script::RValue;
using script::CInstance;

void answer(RValue& result, bool yes) {
  result.setReal(yes ? 1 : 0);
}

void place_free(Call& call, RValue& result) {
  // place_free and place_empty differ only in the Against value they pass.
  if (call.self)
    answer(result, placeFree(call.rt, *call.self, realArg(call, 0), realArg(call, 1), Against::Solid));
}

void place_empty(Call& call, RValue& result) {
  if (call.self)
    answer(result, placeFree(call.rt, *call.self, realArg(call, 0), realArg(call, 1), Against::All));
}

void place_meeting(Call& call, RValue& result) {
  if (!call.self) return;
  // Argument 2 passes through selfOrOther, together with the calling and other instances, before
  // the test.
  const std::int32_t who = selfOrOther(intArg(call, 2), call.self, call.other);
  answer(result, instancePlace(call.rt, *call.self, realArg(call, 0), realArg(call, 1), who) != nullptr);
}

void instance_place(Call& call, RValue& result) {
  // Without a calling instance the answer is kNoone.
  result.setReal(call.self ? idOf(instancePlace(call.rt, *call.self, realArg(call, 0), realArg(call, 1),
                                                intArg(call, 2)))
                           : script::kNoone);
}

// The first instance of the set whose precise point test holds at (x, y).
CInstance* atPoint(Call& call, std::int32_t who) {
  const SpriteTable& table = sprites(call.rt);
  const double x = realArg(call, 0), y = realArg(call, 1);
  // Point queries by position always use the precise test.
  return findInSet(call.rt, who,
                   [&](const CInstance& j) { return pointHits(table, shapeOf(j), x, y, true); });
}

void instance_position(Call& call, RValue& result) {
  result.setReal(idOf(atPoint(call, intArg(call, 2))));
}

void position_meeting(Call& call, RValue& result) {
  answer(result, atPoint(call, selfOrOther(intArg(call, 2), call.self, call.other)) != nullptr);
}

void position_empty(Call& call, RValue& result) {
  // position_empty looks at every instance, since it takes no set argument.
  answer(result, atPoint(call, script::kAll) == nullptr);
}

void position_destroy(Call& call, RValue&) {
  forEachAtPoint(call.rt, realArg(call, 0), realArg(call, 1),
                 [&](CInstance& inst) { world::DestroyInstance(call.rt, inst); });
}

void position_change(Call& call, RValue&) {
  const std::int32_t object = intArg(call, 2);
  // An unknown object is reported, and no instance changes.
  if (!world::world(call.rt).objects.exists(object)) {
    script::ReportActionError(call.rt, "Asking to change into non-existing object: " + std::to_string(object),
                              false);
    return;
  }
  const bool perform = flagArg(call, 3);
  forEachAtPoint(call.rt, realArg(call, 0), realArg(call, 1),
                 [&](CInstance& inst) { world::ChangeInstance(call.rt, inst, object, perform); });
}

// The collision_ functions: the first instance of the set, the calling one skipped when notme,
// whose test holds.
template <class Test>
void firstColliding(Call& call, RValue& result, std::int32_t who, bool notme, Test&& test) {
  const SpriteTable& table = sprites(call.rt);
  // With notme but no calling instance, nothing is skipped.
  const CInstance* skipped = notme ? call.self : nullptr;
  result.setReal(idOf(
      findInSet(call.rt, who, [&](const CInstance& j) { return &j != skipped && test(table, shapeOf(j)); })));
}

using AreaTest = bool (*)(const SpriteTable&, const Shape&, double, double, double, double, bool);

// Shared by the rectangle, ellipse and line functions: arguments 0 to 3 are the two corners, 4 the
// set, 5 precise and 6 notme.
template <AreaTest Test>
void collisionArea(Call& call, RValue& result) {
  const double x1 = realArg(call, 0), y1 = realArg(call, 1), x2 = realArg(call, 2), y2 = realArg(call, 3);
  const bool precise = flagArg(call, 5);
  firstColliding(call, result, intArg(call, 4), flagArg(call, 6),
                 [&](const SpriteTable& t, const Shape& s) { return Test(t, s, x1, y1, x2, y2, precise); });
}

void collision_point(Call& call, RValue& result) {
  const double x = realArg(call, 0), y = realArg(call, 1);
  const bool precise = flagArg(call, 3);
  firstColliding(call, result, intArg(call, 2), flagArg(call, 4),
                 [&](const SpriteTable& t, const Shape& s) { return pointHits(t, s, x, y, precise); });
}

void collision_circle(Call& call, RValue& result) {
  const double x = realArg(call, 0), y = realArg(call, 1), r = realArg(call, 2);
  const bool precise = flagArg(call, 4);
  firstColliding(call, result, intArg(call, 3), flagArg(call, 5), [&](const SpriteTable& t, const Shape& s) {
    // A circle is tested as the ellipse in its bounding square, from x - r to x + r.
    return ellipseHits(t, s, x - r, y - r, x + r, y + r, precise);
  });
}

// instance_nearest and instance_furthest take objects and all only.
template <bool Nearest>
void extremeInstance(Call& call, RValue& result) {
  const std::int32_t who = intArg(call, 2);
  const double x = realArg(call, 0), y = realArg(call, 1);
  // Only squared distances below 1e10 count for the nearest one.
  double best = Nearest ? 1e10 : -1;
  const CInstance* found = nullptr;
  // Any other set value leaves found null.
  if (who == script::kAll || (who >= 0 && who < script::kFirstInstanceId))
    findInSet(call.rt, who, [&](const CInstance& j) {
      const double d = (j.x - x) * (j.x - x) + (j.y - y) * (j.y - y);
      // The strict comparison keeps the first instance on ties; furthest starts at -1, so an
      // instance at distance 0 still counts.
      if (Nearest ? d < best : d > best) best = d, found = &j;
      return false;
    });
  result.setReal(idOf(found));
}

void distance_to_point(Call& call, RValue& result) {
  if (!call.self) return;
  const CInstance& i = *call.self;
  // Signed distance from v to an inclusive range: with a bbox of 10..20, x 5 gives -5, 25 gives 5
  // and 15 gives 0; the sign vanishes once squared.
  const auto gap = [](double v, double low, double high) {
    if (v < low) return v - low;
    return v <= high ? 0.0 : v - high;
  };
  const double dx = gap(realArg(call, 0), i.bbox_left, i.bbox_right);
  const double dy = gap(realArg(call, 1), i.bbox_top, i.bbox_bottom);
  result.setReal(std::sqrt(dx * dx + dy * dy));
}

void distance_to_object(Call& call, RValue& result) {
  // 1000000 stays when there is no calling instance or no other instance in the set.
  result.setReal(1000000);
  if (!call.self) return;
  const CInstance& i = *call.self;
  std::int32_t who = intArg(call, 0);
  // Only the other keyword is resolved here; other values go to findInSet as given.
  if (who == script::kOther) who = selfOrOther(who, call.self, call.other);
  // Gap between two inclusive ranges: 0..10 and 15..20 give 5, and overlapping ranges give 0.
  const auto gap = [](double lowA, double highA, double lowB, double highB) {
    if (highA < lowB) return lowB - highA;
    return highB < lowA ? highB - lowA : 0.0;
  };
  bool any = false;
  double best = 0;
  findInSet(call.rt, who, [&](const CInstance& j) {
    // The calling instance never counts against itself.
    if (&j == &i) return false;
    const double dx = gap(i.bbox_left, i.bbox_right, j.bbox_left, j.bbox_right);
    const double dy = gap(i.bbox_top, i.bbox_bottom, j.bbox_top, j.bbox_bottom);
    const double d = std::sqrt(dx * dx + dy * dy);
    if (!any || d < best) best = d, any = true;
    return false;
  });
  if (any) result.setReal(best);
}

// Each entry pairs a script name with its handler and argument count.
constexpr script::FunctionSpec kFunctions[] = {
    {"place_free", place_free, 2},
    {"place_empty", place_empty, 2},
    {"place_meeting", place_meeting, 3},
    {"instance_place", instance_place, 3},
    {"position_empty", position_empty, 2},
    {"position_meeting", position_meeting, 3},
    {"instance_position", instance_position, 3},
    {"position_destroy", position_destroy, 2},
    {"position_change", position_change, 4},
    {"collision_point", collision_point, 5},
    {"collision_rectangle", collisionArea<rectangleHits>, 7},
    {"collision_circle", collision_circle, 6},
    {"collision_ellipse", collisionArea<ellipseHits>, 7},
    {"collision_line", collisionArea<lineHits>, 7},
    {"instance_nearest", extremeInstance<true>, 3},
    {"instance_furthest", extremeInstance<false>, 3},
    {"distance_to_point", distance_to_point, 2},
    {"distance_to_object", distance_to_object, 1},
};

}  // namespace

std::span<const script::FunctionSpec> collisionFunctions() {
  return kFunctions;
}

}  // namespace tessaly::motion
