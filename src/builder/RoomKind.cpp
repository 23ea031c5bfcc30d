/*
 * Converts rooms between their record form and JSON files. Each map* template lists its fields
 * once and runs for both reading and writing, so the two directions share keys and defaults.
 * Instances and tiles are handled outside mapRoom, because each needs a required reference, an id
 * from a sequence in the caller's IdCounters, and, when written, its reference key added first. An
 * id is written only when it differs from ids.next(), and a missing one is read back as
 * ids.next(). Reading and writing therefore stay in step only if they visit instances and tiles in
 * the same order with the same counters.
 */
#include "builder/Kinds.h"

namespace tessaly::builder {

namespace {

using Room = format::RoomRecord;

template <class Io, class R>
void mapLayer(Io& io, R& b) {
  io.field("visible", b.visible);
  io.field("foreground", b.foreground);
  // The background is mapped through io.ref as a reference of kind Background, not as a bare
  // number.
  io.ref("background", b.backgroundIndex, Kind::Background);
  io.field("x", b.x);
  io.field("y", b.y);
  io.field("tileX", b.tileHorizontally);
  io.field("tileY", b.tileVertically);
  io.field("hspeed", b.hspeed);
  io.field("vspeed", b.vspeed);
  io.field("stretch", b.stretch);
}

template <class Io, class R>
void mapView(Io& io, R& v) {
  io.field("visible", v.visible);
  io.field("xview", v.xview);
  io.field("yview", v.yview);
  io.field("wview", v.wview);
  io.field("hview", v.hview);
  io.field("xport", v.xport);
  io.field("yport", v.yport);
  io.field("wport", v.wport);
  io.field("hport", v.hport);
  io.field("hborder", v.hborder);
  io.field("vborder", v.vborder);
  io.field("hspeed", v.hspeed);
  io.field("vspeed", v.vspeed);
  io.ref("object", v.object, Kind::Object);
}

template <class Io, class R>
void mapInstance(Io& io, R& i, std::string_view codeHint) {
  io.ref("object", i.objectIndex, Kind::Object);
  io.field("x", i.x);
  io.field("y", i.y);
  // codeHint is passed on to io.code for the instance's creation code; the writer gives each
  // instance its own hint built from its id.
  io.code("creationCode", i.creationCode, codeHint);
}

template <class Io, class R>
void mapTile(Io& io, R& t) {
  io.ref("background", t.backgroundIndex, Kind::Background);
  io.field("x", t.x);
  io.field("y", t.y);
  io.field("left", t.left);
  io.field("top", t.top);
  io.field("width", t.width);
  io.field("height", t.height);
  io.field("depth", t.depth);
}

template <class Io, class R>
void mapRoom(Io& io, R& r) {
  io.field("caption", r.caption);
  io.field("width", r.width);
  io.field("height", r.height);
  io.field("speed", r.speed);
  io.field("persistent", r.persistent);
  io.colour("color", r.backgroundColor);
  io.field("drawColor", r.drawBackgroundColor);
  io.code("creationCode", r.creationCode, "creation");
  // Each list element starts from a blank Background or View value before its fields are mapped.
  io.list("backgrounds", r.backgrounds, Room::Background{}, [](auto& e, auto& b) { mapLayer(e, b); });
  io.field("viewsEnabled", r.viewsEnabled);
  io.list("views", r.views, Room::View{}, [](auto& e, auto& v) { mapView(e, v); });
}

// Without an "id", an instance or tile takes the next id of its sequence.
void readId(FieldReader& io, std::int32_t& id, IdSequence& ids) {
  const Json* given = io.take("id");
  // An explicit "id" takes precedence over the sequence; in both cases the id is then passed to
  // ids.use.
  id = given ? toInt(*given, io.at("id")) : ids.next();
  ids.use(id);
}

// The object of an instance and the background of a tile are always written, never left to a default.
void require(FieldReader& io, const char* key) {
  // Only checks that the key is present; mapInstance or mapTile reads the value afterwards.
  if (!io.take(key)) io.at(key).fail("missing");
}

// Starts an object holding `key` and merges `rest` into it with update, so a key of the same name
// in `rest` replaces `value`.
Json leading(const char* key, Json value, const Json& rest) {
  Json json = {{key, std::move(value)}};
  json.update(rest);
  return json;
}

void writeId(Json& json, std::int32_t id, IdSequence& ids) {
  // "id" is left out when it equals what readId would assign: if next() is 7, an id of 7 writes
  // nothing, while an id of 9 writes "id": 9.
  if (id != ids.next()) json["id"] = id;
  ids.use(id);
}

}  // namespace

// Holds format::kRoomLayers blank backgrounds and views; readRoom starts from it, and writeRoom
// compares fields against it.
Room defaultRoom() {
  Room r;
  r.backgrounds.resize(format::kRoomLayers);
  r.views.resize(format::kRoomLayers);
  return r;
}

format::RoomRecord readRoom(BuildContext& ctx, const ResourceEntry& entry, IdCounters& ids) {
  return readResourceJson(ctx, entry, defaultRoom(), [&](FieldReader& io, Room& r) {
    mapRoom(io, r);
    io.list("instances", r.instances, Room::Instance{}, [&](FieldReader& e, Room::Instance& i) {
      require(e, "object");
      mapInstance(e, i, "");
      readId(e, i.id, ids.instances);
    });
    io.list("tiles", r.tiles, Room::Tile{}, [&](FieldReader& e, Room::Tile& t) {
      require(e, "background");
      mapTile(e, t);
      readId(e, t.id, ids.tiles);
    });
    // These size checks run after the lists have been read, so a list longer than
    // format::kRoomLayers is refused here.
    if (r.backgrounds.size() > format::kRoomLayers) io.at("backgrounds").fail("at most 8 background layers");
    if (r.views.size() > format::kRoomLayers) io.at("views").fail("at most 8 views");
  });
}

void writeRoom(const UnpackContext& ctx, const ResourceEntry& entry, const Room& r, IdCounters& ids) {
  SideFiles side(&ctx.out, entry.folder, entry.sideFolder());
  Json json = writeFields(ctx, side, r, defaultRoom(), [](auto& io, auto& room) { mapRoom(io, room); });
  Json instances = Json::array();
  for (const auto& i : r.instances) {
    // Each instance's hint is built from its id, e.g. "instance_12", which gives every instance's
    // creation code its own name.
    const std::string hint = "instance_" + std::to_string(i.id);
    Json item = leading("object", ctx.names[Kind::Object].refer(i.objectIndex),
                        writeFields(ctx, side, i, Room::Instance{}, [&](auto& io, auto& x) { mapInstance(io, x, hint); }));
    writeId(item, i.id, ids.instances);
    instances.push_back(std::move(item));
  }
  Json tiles = Json::array();
  for (const auto& t : r.tiles) {
    Json item = leading("background", ctx.names[Kind::Background].refer(t.backgroundIndex),
                        writeFields(ctx, side, t, Room::Tile{}, [](auto& io, auto& x) { mapTile(io, x); }));
    writeId(item, t.id, ids.tiles);
    tiles.push_back(std::move(item));
  }
  // Empty instance and tile lists are left out of the file.
  if (!instances.empty()) json["instances"] = std::move(instances);
  if (!tiles.empty()) json["tiles"] = std::move(tiles);
  ctx.out.writeJson(entry.mainFile(), json);
}

}  // namespace tessaly::builder
