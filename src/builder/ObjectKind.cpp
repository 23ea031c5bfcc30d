/*
 * Maps an object resource between its JSON file and its ObjectRecord. mapObject covers the plain
 * fields in both directions, and events are handled after it. readEvents turns each key into an
 * event type and number through parseEventKey and appends the event to the list for its type.
 * writeEvents does the reverse and chooses between the object and array forms. storedEventTypes
 * keeps the number of stored event lists when it differs from what reading would rebuild.
 */
#include <set>
#include <utility>

#include "builder/EventKeys.h"
#include "builder/Events.h"
#include "builder/Kinds.h"

namespace tessaly::builder {

namespace {

// The editor stores the event lists of all twelve types, used or not.
constexpr std::size_t kEventTypes = 12;

template <class Io, class R>
void mapObject(Io& io, R& o) {
  io.ref("sprite", o.spriteIndex, Kind::Sprite);
  io.field("solid", o.solid);
  io.field("visible", o.visible);
  io.field("depth", o.depth);
  io.field("persistent", o.persistent);
  io.ref("parent", o.parentIndex, Kind::Object);
  io.ref("mask", o.maskIndex, Kind::Sprite);
}

void addEvent(FieldReader& io, format::ObjectRecord& o, const std::string& key, const Json& actions, const Where& where) {
  const EventKey k = parseEventKey(key, io.context().names, where);
  // Grows the list of event types so that index k.type exists; the new types are empty.
  if (o.events.size() <= static_cast<std::size_t>(k.type)) o.events.resize(static_cast<std::size_t>(k.type) + 1);
  o.events[static_cast<std::size_t>(k.type)].push_back({k.number, readEventValue(io.context(), actions, where, io.folder())});
}

// Events are an object keyed by event, or, where one event is stored twice, an array of
// {"event": key, "actions": ...} in stored order.
void readEvents(FieldReader& io, format::ObjectRecord& o) {
  if (const Json* events = io.take("events")) {
    const Where where = io.at("events");
    if (events->is_array()) {
      for (std::size_t i = 0; i < events->size(); ++i) {
        const Where at = where.index(i);
        const Json& item = expectObject((*events)[i], at);
        for (const auto& [key, value] : item.items())
          if (key != "event" && key != "actions") at.key(key).fail("unknown field");
        if (!item.contains("event") || !item.contains("actions")) at.fail("expected {\"event\": ..., \"actions\": ...}");
        addEvent(io, o, toText(item["event"], at.key("event")), item["actions"], at.key("actions"));
      }
    } else {
      for (const auto& [key, value] : expectObject(*events, where).items()) addEvent(io, o, key, value, where.key(key));
    }
  }
  // used is the highest event type read plus one, because the lists only grew to fit events. The
  // list is then padded to at least twelve types: events of type 3 alone give used 4 and twelve
  // lists, while storedEventTypes 8 cuts them to eight.
  const std::size_t used = o.events.size();
  o.events.resize(std::max(used, kEventTypes));
  if (const Json* count = io.take("storedEventTypes")) {
    const std::int32_t n = toInt(*count, io.at("storedEventTypes"));
    if (n < 0 || static_cast<std::size_t>(n) < used) io.at("storedEventTypes").fail("fewer than the event types used");
    o.events.resize(static_cast<std::size_t>(n));
  }
}

void writeEvents(FieldWriter& io, const format::ObjectRecord& o) {
  const Names& names = io.context().names;
  // Pairs of (type, number); any pair seen twice switches the output to the array form, since
  // parseJson rejects an object with a repeated key.
  std::set<std::pair<std::int32_t, std::int32_t>> seen;
  bool repeated = false;
  std::size_t used = 0;
  for (std::size_t type = 0; type < o.events.size(); ++type) {
    // used ends as the highest non-empty type plus one, which matches what readEvents computes.
    if (!o.events[type].empty()) used = type + 1;
    for (const auto& e : o.events[type]) repeated |= !seen.emplace(static_cast<std::int32_t>(type), e.number).second;
  }
  Json events = repeated ? Json::array() : Json::object();
  for (std::size_t type = 0; type < o.events.size(); ++type)
    for (const auto& e : o.events[type]) {
      const std::string key = eventKeyName({static_cast<std::int32_t>(type), e.number}, names);
      Json actions = writeEventValue(io.context(), io.side(), e.event, key);
      if (repeated) events.push_back({{"event", key}, {"actions", std::move(actions)}});
      else events[key] = std::move(actions);
    }
  if (!events.empty()) io.json()["events"] = std::move(events);
  // Written only when reading would not rebuild the same count: with twelve lists the field is
  // left out, but thirteen lists, or four lists with type 3 used, write it.
  if (o.events.size() != std::max(used, kEventTypes)) io.json()["storedEventTypes"] = o.events.size();
}

}  // namespace

format::ObjectRecord readObject(BuildContext& ctx, const ResourceEntry& entry) {
  return readResourceJson(ctx, entry, format::ObjectRecord{}, [](FieldReader& io, format::ObjectRecord& o) {
    mapObject(io, o);
    readEvents(io, o);
  });
}

void writeObject(const UnpackContext& ctx, const ResourceEntry& entry, const format::ObjectRecord& r) {
  SideFiles side(&ctx.out, entry.folder, entry.sideFolder());
  // Plain fields equal to a default ObjectRecord are left out; the events are then added to the
  // same JSON.
  Json json = writeFields(ctx, side, r, format::ObjectRecord{}, [](auto& io, auto& o) { mapObject(io, o); });
  FieldWriter io(ctx, side, json);
  writeEvents(io, r);
  ctx.out.writeJson(entry.mainFile(), json);
}

}  // namespace tessaly::builder
