/*
 * Stores a room template in a fixed field order: version, the room's settings, up to kRoomLayers
 * backgrounds and views, then every instance and tile. Each transfer helper is templated on the io
 * object and the record, so one list drives both reading and writing. read and write hand the
 * whole record to readRecord and writeRecord.
 */
#include "format/RoomRecord.h"

#include "format/RecordIo.h"

namespace tessaly::format {

template <class Io, class Background>
static void transferBackground(Io& io, Background& b) {
  io.boolean(b.visible);
  io.boolean(b.foreground);
  io.integer(b.backgroundIndex);
  io.integer(b.x);
  io.integer(b.y);
  io.boolean(b.tileHorizontally);
  io.boolean(b.tileVertically);
  io.integer(b.hspeed);
  io.integer(b.vspeed);
  io.boolean(b.stretch);
}

template <class Io, class View>
static void transferView(Io& io, View& v) {
  io.boolean(v.visible);
  // This pointer list fixes the stream order of the thirteen integers after visible; reordering it
  // changes the format for reading and writing alike.
  for (auto* field : {&v.xview, &v.yview, &v.wview, &v.hview, &v.xport, &v.yport, &v.wport, &v.hport,
                      &v.hborder, &v.vborder, &v.hspeed, &v.vspeed, &v.object})
    io.integer(*field);
}

template <class Io, class Instance>
static void transferInstance(Io& io, Instance& i) {
  io.integer(i.x);
  io.integer(i.y);
  io.integer(i.objectIndex);
  io.integer(i.id);
  io.string(i.creationCode);
}

template <class Io, class Tile>
static void transferTile(Io& io, Tile& t) {
  for (auto* field : {&t.x, &t.y, &t.backgroundIndex, &t.left, &t.top, &t.width, &t.height, &t.depth, &t.id})
    io.integer(*field);
}

template <class Io, class Room>
static void transfer(Io& io, Room& r) {
  io.version(kRoomRecordVersion, "room record");
  io.string(r.caption);
  io.integer(r.width);
  io.integer(r.height);
  io.integer(r.speed);
  io.boolean(r.persistent);
  io.integer(r.backgroundColor);
  io.boolean(r.drawBackgroundColor);
  io.string(r.creationCode);
  // Backgrounds and views are bounded by kRoomLayers, while instances and tiles take any count.
  io.boundedSequence(r.backgrounds, kRoomLayers, "room background",
                     [&](auto& b) { transferBackground(io, b); });
  io.boolean(r.viewsEnabled);
  io.boundedSequence(r.views, kRoomLayers, "room view", [&](auto& v) { transferView(io, v); });
  io.sequence(r.instances, [&](auto& i) { transferInstance(io, i); });
  io.sequence(r.tiles, [&](auto& t) { transferTile(io, t); });
}

void read(base::CStream& s, RoomRecord& record) {
  readRecord(s, record);
}
void write(base::CStream& s, const RoomRecord& record) {
  writeRecord(s, record);
}

}  // namespace tessaly::format
