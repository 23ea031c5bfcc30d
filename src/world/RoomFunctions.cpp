/*
 * Script functions for rooms, registered as one family. The goto, restart and end functions only
 * request a change through RoomFlow. The others read or edit room templates in the room table by
 * index. The running copy of an entered room is a separate object, so template edits show only on
 * that room's next fresh entry. A room that does not exist makes setters do nothing and makes most
 * queries return -1.
 */
#include "graphics/Graphics.h"
#include "script/ErrorReport.h"
#include "runtime/Runtime.h"
#include "world/Conversions.h"
#include "world/RoomFlow.h"
#include "world/World.h"
#include "world/WorldFunctions.h"

namespace tessaly::world {

namespace {

using script::Call;
using script::RValue;

// The template named by argument 0; nullptr when the room does not exist.
CRoom* roomArg(Call& call) { return world(call.rt).rooms.get(argInt(call, 0)); }

void room_goto(Call& call, RValue&) { GotoRoom(call.rt, argInt(call, 0)); }
void room_goto_previous(Call& call, RValue&) { GotoPrevious(call.rt); }
void room_goto_next(Call& call, RValue&) { GotoNext(call.rt); }
void room_restart(Call& call, RValue&) { RestartRoom(call.rt); }
void game_end(Call& call, RValue&) { EndGame(call.rt); }
void game_restart(Call& call, RValue&) { RestartGame(call.rt); }

// -1 for a missing room or the first room in the order. Example: with order {3, 1, 4},
// room_previous(1) is 3 and room_previous(3) is -1; a room that exists but is not in the order
// gets the entry before the last, 1.
void room_previous(Call& call, RValue& result) {
  const RoomTable& rooms = world(call.rt).rooms;
  const std::int32_t r = argInt(call, 0);
  result.setReal(rooms.exists(r) && r != rooms.first() ? rooms.previous(r) : -1);
}

void room_next(Call& call, RValue& result) {
  const RoomTable& rooms = world(call.rt).rooms;
  const std::int32_t r = argInt(call, 0);
  result.setReal(rooms.exists(r) && r != rooms.last() ? rooms.next(r) : -1);
}

void room_exists(Call& call, RValue& result) { result.setReal(roomArg(call) ? 1 : 0); }

void room_name(Call& call, RValue& result) {
  result.setString(script::RString(world(call.rt).rooms.name(argInt(call, 0))));
}

// Field is a member pointer; the field's type picks the conversion: text for strings, a flag for
// bools, an integer otherwise (width, height).
template <auto Field>
void room_set(Call& call, RValue&) {
  CRoom* room = roomArg(call);
  if (!room) return;
  auto& field = room->*Field;
  using T = std::decay_t<decltype(field)>;
  if constexpr (std::is_same_v<T, std::string>) field = argText(call, 1);
  else if constexpr (std::is_same_v<T, bool>) field = argFlag(call, 1);
  else field = argInt(call, 1);
}

void room_set_background_color(Call& call, RValue&) {
  if (CRoom* room = roomArg(call)) {
    room->backgroundColor = argInt(call, 1);
    room->drawBackgroundColor = argFlag(call, 2);
  }
}

void room_set_background(Call& call, RValue&) {
  CRoom* room = roomArg(call);
  const std::int32_t layer = argInt(call, 1);
  // A missing room or a layer outside 0..kRoomLayers-1 leaves everything unchanged.
  if (!room || layer < 0 || layer >= kRoomLayers) return;
  CBack& b = room->backgrounds[static_cast<std::size_t>(layer)];
  b.visible = argFlag(call, 2);
  b.foreground = argFlag(call, 3);
  b.index = argInt(call, 4);
  b.x = argReal(call, 5);
  b.y = argReal(call, 6);
  b.htiled = argFlag(call, 7);
  b.vtiled = argFlag(call, 8);
  b.hspeed = argReal(call, 9);
  b.vspeed = argReal(call, 10);
  b.alpha = argReal(call, 11);
  // The function takes no scale, so both scales go back to 1; blend is left as it was.
  b.xscale = 1;
  b.yscale = 1;
}

void room_set_view(Call& call, RValue&) {
  CRoom* room = roomArg(call);
  const std::int32_t index = argInt(call, 1);
  // The views array has kRoomLayers entries like the background layers, so the same bound is used.
  if (!room || index < 0 || index >= kRoomLayers) return;
  CView& v = room->views[static_cast<std::size_t>(index)];
  v.visible = argFlag(call, 2);
  v.xview = argInt(call, 3);
  v.yview = argInt(call, 4);
  v.wview = argInt(call, 5);
  v.hview = argInt(call, 6);
  v.xport = argInt(call, 7);
  v.yport = argInt(call, 8);
  v.wport = argInt(call, 9);
  v.hport = argInt(call, 10);
  v.hborder = argInt(call, 11);
  v.vborder = argInt(call, 12);
  v.hspeed = argInt(call, 13);
  v.vspeed = argInt(call, 14);
  v.object = argInt(call, 15);
}

void room_add(Call& call, RValue& result) { result.setReal(world(call.rt).rooms.add()); }

void room_duplicate(Call& call, RValue& result) {
  const std::int32_t copy = world(call.rt).rooms.duplicate(argInt(call, 0));
  // On failure the result is left unset and the error is not fatal.
  if (copy >= 0) return result.setReal(copy);
  script::ReportActionError(call.rt, "Trying to duplicate non-existing room.", false);
}

void room_assign(Call& call, RValue&) {
  if (!world(call.rt).rooms.assign(argInt(call, 0), argInt(call, 1)))
    script::ReportActionError(call.rt, "Error assigning a room.", false);
}

// Arguments are room, x, y, object. The id comes from the runtime's shared counter, so it cannot
// collide with instance ids already handed out; the object index is not checked here.
void room_instance_add(Call& call, RValue& result) {
  CRoom* room = roomArg(call);
  if (!room) return result.setReal(-1);
  const std::int32_t id = ++call.rt.lastInstanceId;
  auto instance = std::make_unique<CInstance>(
      CInstance::Create(world(call.rt), id, argInt(call, 3), argReal(call, 1), argReal(call, 2)));
  room->instances.add(std::move(instance));
  result.setReal(id);
}

void room_instance_clear(Call& call, RValue&) {
  if (CRoom* room = roomArg(call)) room->instances.clear();
}

// Arguments: room, background, left, top, width, height, x, y, depth. The background is checked
// before the room, so a missing background reports an error even when the room is missing too; a
// missing room alone gives -1 silently.
void addTile(Call& call, RValue& result, double xscale, double yscale, double alpha) {
  World& w = world(call.rt);
  if (!graphics::graphics(call.rt).backgrounds.exists(argInt(call, 1))) {
    script::ReportActionError(call.rt, "Background does not exist.", false);
    return result.setReal(-1);
  }
  CRoom* room = roomArg(call);
  if (!room) return result.setReal(-1);
  Tile tile{.x = argReal(call, 6), .y = argReal(call, 7), .background = argInt(call, 1), .left = argInt(call, 2),
            .top = argInt(call, 3), .width = argInt(call, 4), .height = argInt(call, 5), .depth = argReal(call, 8),
            .id = ++w.lastTileId, .xscale = xscale, .yscale = yscale, .alpha = alpha};
  // Appended without sorting and without updating lastFoundTile; the result is the tile id, not
  // its position in the list.
  room->tiles.push_back(tile);
  result.setReal(tile.id);
}

void room_tile_add(Call& call, RValue& result) { addTile(call, result, 1, 1, 1); }

void room_tile_add_ext(Call& call, RValue& result) {
  addTile(call, result, argReal(call, 9), argReal(call, 10), argReal(call, 11));
}

void room_tile_clear(Call& call, RValue&) {
  if (CRoom* room = roomArg(call)) room->tiles.clear();
}

// Each entry gives the script name, the handler and the argument count; room_get_name is a second
// name for room_name.
constexpr script::FunctionSpec kRoomFunctions[] = {
    {"room_goto", room_goto, 1},
    {"room_goto_previous", room_goto_previous, 0},
    {"room_goto_next", room_goto_next, 0},
    {"room_restart", room_restart, 0},
    {"room_previous", room_previous, 1},
    {"room_next", room_next, 1},
    {"game_end", game_end, 0},
    {"game_restart", game_restart, 0},
    {"room_exists", room_exists, 1},
    {"room_name", room_name, 1},
    {"room_get_name", room_name, 1},
    {"room_set_width", room_set<&CRoom::width>, 2},
    {"room_set_height", room_set<&CRoom::height>, 2},
    {"room_set_caption", room_set<&CRoom::caption>, 2},
    {"room_set_persistent", room_set<&CRoom::persistent>, 2},
    {"room_set_code", room_set<&CRoom::creationCode>, 2},
    {"room_set_background_color", room_set_background_color, 3},
    {"room_set_background", room_set_background, 12},
    {"room_set_view", room_set_view, 16},
    {"room_set_view_enabled", room_set<&CRoom::viewsEnabled>, 2},
    {"room_add", room_add, 0},
    {"room_duplicate", room_duplicate, 1},
    {"room_assign", room_assign, 2},
    {"room_instance_add", room_instance_add, 4},
    {"room_instance_clear", room_instance_clear, 1},
    {"room_tile_add", room_tile_add, 9},
    {"room_tile_add_ext", room_tile_add_ext, 12},
    {"room_tile_clear", room_tile_clear, 1},
};

}  // namespace

void registerRoomFunctions(script::FunctionRegistry& registry) { registry.registerFamily(kRoomFunctions); }

}  // namespace tessaly::world
