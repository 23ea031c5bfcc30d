/*
 * Tests whether an instance would meet others if placed at a trial position, without moving it:
 * shapeAt builds its Shape there, and shapesMeet compares that Shape with shapeOf each other
 * instance. PlaceTester gathers the candidates once (live, solid or not as asked, and overlapping
 * a caller's region), so its repeated free calls test only those. placeFree and instancePlace each
 * make one test, over the whole instance list or over a set walked by findInSet. unite builds a
 * region wide enough for a run of trial positions.
 */
#include "motion/PlaceTester.h"

#include <algorithm>
#include <limits>

#include "motion/CollisionTests.h"
#include "motion/InstanceSets.h"
#include "motion/SpriteTable.h"
#include "runtime/Runtime.h"

namespace tessaly::motion {

namespace {

// Destroyed instances never count; with Against::All every other instance counts, else only solid
// ones.
bool counts(const world::CInstance& j, Against against) {
  return !j.destroyed && (against == Against::All || j.solid);
}

}  // namespace

PlaceTester::PlaceTester(Runtime& rt, const world::CInstance& self, Against against, const Box& region)
    : sprites_(sprites(rt)), self_(self) {
  const world::InstanceList& list = rt.instances;
  for (std::size_t i = 0; i < list.count(); ++i) {
    const world::CInstance& j = list.at(i);
    // The instance never blocks itself. Only boxes overlapping `region` are kept, so a tested
    // position whose box reaches outside it can miss instances; the list is a snapshot, blind to
    // later moves or new instances.
    if (&j != &self && counts(j, against) && boxesOverlap(region, shapeOf(j).box)) candidates_.push_back(&j);
  }
}

bool PlaceTester::free(double x, double y) const {
  const Shape placed = shapeAt(sprites_, self_, x, y);
  return std::none_of(candidates_.begin(), candidates_.end(),
                      [&](const world::CInstance* j) { return shapesMeet(sprites_, placed, shapeOf(*j)); });
}

Box unite(const Box& a, const Box& b, std::int32_t margin) {
  // Works in 64 bits and clamps back, so a margin cannot wrap a box edge: right = INT32_MAX - 1
  // with margin 5 gives INT32_MAX, not a negative number.
  const auto grown = [&](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
  };
  return {grown(std::int64_t{std::min(a.left, b.left)} - margin),
          grown(std::int64_t{std::min(a.top, b.top)} - margin),
          grown(std::int64_t{std::max(a.right, b.right)} + margin),
          grown(std::int64_t{std::max(a.bottom, b.bottom)} + margin)};
}

bool placeFree(Runtime& rt, const world::CInstance& self, double x, double y, Against against) {
  const SpriteTable& table = sprites(rt);
  const Shape placed = shapeAt(table, self, x, y);
  const world::InstanceList& list = rt.instances;
  for (std::size_t i = 0; i < list.count(); ++i) {
    const world::CInstance& j = list.at(i);
    // Stops at the first instance met, but walks the whole list on every call, unlike PlaceTester.
    if (counts(j, against) && shapesMeet(table, placed, shapeOf(j))) return false;
  }
  return true;
}

world::CInstance* instancePlace(Runtime& rt, const world::CInstance& self, double x, double y,
                                std::int32_t who) {
  const SpriteTable& table = sprites(rt);
  const Shape placed = shapeAt(table, self, x, y);
  return findInSet(rt, who, [&](const world::CInstance& j) { return shapesMeet(table, placed, shapeOf(j)); });
}

}  // namespace tessaly::motion
