/*
 * Maps a path resource to its PathRecord. mapPath serves both directions through field, choice and
 * ref calls, and switches on Io::reading only for the points, which are written as compact arrays
 * rather than field by field.
 */
#include "builder/Kinds.h"

namespace tessaly::builder {

namespace {

// The kind is written as one of these names; any other value is written as a number.
constexpr Choice kPathKinds[] = {{"straight", 0}, {"smooth", 1}};

// Points are [x, y] or [x, y, speed], the speed in percent of the path speed (100 when left out).
void readPoints(FieldReader& io, std::vector<format::PathPoint>& points) {
  const Json* value = io.take("points");
  if (!value) return;
  const Where where = io.at("points");
  expectArray(*value, where);
  for (std::size_t i = 0; i < value->size(); ++i) {
    const Where at = where.index(i);
    const Json& p = expectArray((*value)[i], at);
    if (p.size() != 2 && p.size() != 3) at.fail("expected [x, y] or [x, y, speed]");
    format::PathPoint point{toReal(p[0], at.index(0)), toReal(p[1], at.index(1))};
    // A two-element point keeps PathPoint's default speed.
    if (p.size() == 3) point.speed = toReal(p[2], at.index(2));
    points.push_back(point);
  }
}

void writePoints(FieldWriter& io, const std::vector<format::PathPoint>& points) {
  Json array = Json::array();
  for (const auto& p : points) {
    Json point = {fromReal(p.x), fromReal(p.y)};
    // The speed is left out when it equals the default, so [32, 64] reads back unchanged, while a
    // point with another speed is written as [32, 64, speed].
    if (p.speed != format::PathPoint{}.speed) point.push_back(fromReal(p.speed));
    array.push_back(std::move(point));
  }
  // Points are written even when there are none, as an empty array.
  io.json()["points"] = std::move(array);
}

template <class Io, class R>
void mapPath(Io& io, R& p) {
  io.choice("kind", p.kind, kPathKinds);
  io.field("closed", p.closed);
  io.field("precision", p.precision);
  if constexpr (Io::reading) readPoints(io, p.points);
  else writePoints(io, p.points);
}

}  // namespace

format::PathRecord readPath(BuildContext& ctx, const ResourceEntry& entry) {
  return readResourceJson(ctx, entry, format::PathRecord{}, [](auto& io, auto& r) { mapPath(io, r); });
}

void writePath(const UnpackContext& ctx, const ResourceEntry& entry, const format::PathRecord& r) {
  writeResourceJson(ctx, entry, r, format::PathRecord{}, [](auto& io, auto& p) { mapPath(io, p); });
}

}  // namespace tessaly::builder
