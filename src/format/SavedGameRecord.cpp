/*
 * Lays out the saved game as nested field lists, each a template over the io object so that one
 * list both reads and writes. game holds the top level: counters, the globals, every room slot
 * (empty or a full room with active and inactive instances), and the id counters last. The header
 * words come first in the stream. readSavedGameHeader takes only those, so the header is read from
 * the stream before read is called on the same stream, while write puts both down in one go.
 */
#include "format/SavedGameRecord.h"

#include "format/RecordIo.h"

namespace tessaly::format {

namespace {

// Each list serves both directions: R is the record, const when writing.
template <class Io, class R>
void value(Io& io, R& v) {
  io.integer(v.kind);
  io.real(v.real);
  io.string(v.text);
}

template <class Io, class R>
void variableList(Io& io, R& list) {
  io.version(kVariableListVersion, "variable list");
  io.sequence(list.variables, [&io](auto& v) {
    io.integer(v.id);
    value(io, v.value);
    // Each variable's array is a sequence of rows, and each row is its own counted sequence of
    // values, so rows may differ in length.
    io.sequence(v.rows, [&io](auto& row) { io.sequence(row, [&io](auto& e) { value(io, e); }); });
  });
}

template <class Io, class R>
void globals(Io& io, R& g) {
  io.version(kGlobalsVersion, "globals");
  variableList(io, g.list);
  // When writing, count is the list's size; when reading, io.integer replaces it with the stored
  // count, which then says how many booleans to read.
  std::int32_t count = static_cast<std::int32_t>(g.declared.size());
  io.integer(count);
  io.booleans(g.declared, count);
}

template <class Io, class R>
void instance(Io& io, R& i) {
  io.integer(i.id);
  io.integer(i.sprite_index);
  for (auto* v : {&i.image_index, &i.image_speed, &i.image_xscale, &i.image_yscale, &i.image_angle, &i.image_alpha})
    io.real(*v);
  io.integer(i.image_blend);
  io.integer(i.mask_index);
  for (auto* v : {&i.depth, &i.x, &i.y, &i.xstart, &i.ystart, &i.xprevious, &i.yprevious, &i.direction, &i.speed,
                  &i.friction, &i.gravity_direction, &i.gravity, &i.hspeed, &i.vspeed})
    io.real(*v);
  for (auto* v : {&i.bbox_left, &i.bbox_right, &i.bbox_top, &i.bbox_bottom}) io.integer(*v);
  for (auto* v : {&i.visible, &i.solid, &i.persistent}) io.boolean(*v);
  io.integer(i.object_index);
  // The twelve alarms are stored without a count, so changing the array size changes the format.
  for (auto& alarm : i.alarm) io.integer(alarm);
  io.boolean(i.destroyed);
  io.boolean(i.deactivated);
  io.integer(i.path_index);
  for (auto* v : {&i.path_position, &i.path_positionprevious, &i.path_speed, &i.path_scale, &i.path_orientation})
    io.real(*v);
  io.integer(i.path_endaction);
  io.real(i.pathOriginX);
  io.real(i.pathOriginY);
  io.integer(i.timeline_index);
  io.real(i.timeline_position);
  io.real(i.timeline_speed);
  io.boolean(i.timeline_running);
  io.boolean(i.timeline_loop);
  io.string(i.creationCode);
  // Each instance carries its own versioned variable list, handled by the same list as the
  // globals' one.
  variableList(io, i.variables);
}

template <class Io, class R>
void layer(Io& io, R& b) {
  io.boolean(b.visible);
  io.boolean(b.foreground);
  io.integer(b.index);
  io.real(b.x);
  io.real(b.y);
  io.boolean(b.htiled);
  io.boolean(b.vtiled);
  for (auto* v : {&b.xscale, &b.yscale, &b.hspeed, &b.vspeed}) io.real(*v);
  io.integer(b.blend);
  io.real(b.alpha);
}

template <class Io, class R>
void view(Io& io, R& v) {
  io.boolean(v.visible);
  for (auto* f : {&v.xview, &v.yview, &v.wview, &v.hview, &v.xport, &v.yport, &v.wport, &v.hport}) io.integer(*f);
  io.real(v.angle);
  for (auto* f : {&v.hborder, &v.vborder, &v.hspeed, &v.vspeed, &v.object}) io.integer(*f);
}

template <class Io, class R>
void tile(Io& io, R& t) {
  io.real(t.x);
  io.real(t.y);
  for (auto* v : {&t.background, &t.left, &t.top, &t.width, &t.height}) io.integer(*v);
  io.real(t.depth);
  io.integer(t.id);
  io.real(t.xscale);
  io.real(t.yscale);
  io.integer(t.blend);
  io.real(t.alpha);
  io.boolean(t.visible);
}

template <class Io, class R>
void room(Io& io, R& r) {
  io.version(kSavedRoomVersion, "saved room");
  io.string(r.caption);
  for (auto* v : {&r.width, &r.height, &r.speed}) io.integer(*v);
  io.boolean(r.persistent);
  io.integer(r.backgroundColor);
  io.boolean(r.drawBackgroundColor);
  io.string(r.creationCode);
  io.sequence(r.layers, [&io](auto& b) { layer(io, b); });
  io.boolean(r.viewsEnabled);
  io.sequence(r.views, [&io](auto& v) { view(io, v); });
  // Active instances come before inactive ones and each list keeps its order, so every instance
  // comes back into the list it left.
  io.sequence(r.active, [&io](auto& i) { instance(io, i); });
  io.sequence(r.inactive, [&io](auto& i) { instance(io, i); });
  io.sequence(r.tiles, [&io](auto& t) { tile(io, t); });
}

template <class Io, class R>
void game(Io& io, R& g) {
  for (auto* f : {&g.roomIndex, &g.transitionKind, &g.score, &g.lives}) io.integer(*f);
  io.real(g.health);
  io.integer(g.cursorSprite);
  io.integer(g.stepCounter);
  io.boolean(g.automaticDraw);
  globals(io, g.globals);
  // Each room index keeps its slot; io.optional stores an empty slot in place of a room, so the
  // indexes after it don't shift.
  io.sequence(g.rooms, [&io](auto& slot) { io.optional(slot, [&io](auto& r) { room(io, r); }); });
  io.integer(g.lastInstanceId);
  io.integer(g.lastTileId);
}

// One record read from the cleared record, or written, through its field list.
template <class R, class Fields>
void readWith(base::CStream& s, R& record, Fields fields) {
  // Starts from a default record, so a read that throws partway leaves defaults, not earlier
  // contents, in the fields not yet reached.
  record = R{};
  RecordReader io(s);
  fields(io, record);
}

template <class R, class Fields>
void writeWith(base::CStream& s, const R& record, Fields fields) {
  RecordWriter io(s);
  fields(io, record);
}

}  // namespace

// Reads only the two header words and checks neither, so any comparison with kSavedGameVersion or
// a game id happens where the result is used.
SavedGameHeader readSavedGameHeader(base::CStream& s) {
  SavedGameHeader header;
  header.version = s.ReadInteger();
  header.gameId = s.ReadInteger();
  return header;
}

void read(base::CStream& s, SavedGameRecord& record) {
  readWith(s, record, [](auto& io, auto& r) { game(io, r); });
}

// Writes the header words in front of the record; read on its own expects the stream to be past
// them.
void write(base::CStream& s, const SavedGameHeader& header, const SavedGameRecord& record) {
  s.WriteInteger(header.version);
  s.WriteInteger(header.gameId);
  writeWith(s, record, [](auto& io, auto& r) { game(io, r); });
}

void read(base::CStream& s, VariableListRecord& record) {
  readWith(s, record, [](auto& io, auto& r) { variableList(io, r); });
}

void write(base::CStream& s, const VariableListRecord& record) {
  writeWith(s, record, [](auto& io, auto& r) { variableList(io, r); });
}

void read(base::CStream& s, GlobalsRecord& record) {
  readWith(s, record, [](auto& io, auto& r) { globals(io, r); });
}

void write(base::CStream& s, const GlobalsRecord& record) {
  writeWith(s, record, [](auto& io, auto& r) { globals(io, r); });
}

}  // namespace tessaly::format
