/*
 * Turns the whole running game into one byte stream and back, covering world counters, globals,
 * and every running room with its layers, views, instances and tiles. Each record type has one
 * field-list template that copies in either direction, depending on whether it is given ToSaved or
 * FromSaved. Saving goes through writeGame, which is written out by SaveGame. Loading goes through
 * LoadGame, which checks the header, builds a SavedState with readRest and only then installs it
 * with swapIn. Any exception raised while reading stops the load before swapIn, so the live world
 * is left untouched.
 */
#include "world/SavedGame.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "base/CStream.h"
#include "format/SavedGameRecord.h"
#include "graphics/Graphics.h"
#include "platform/AtomicFile.h"
#include "platform/FileNames.h"
#include "script/ErrorReport.h"
#include "runtime/Runtime.h"
#include "world/RoomFlow.h"
#include "world/World.h"

namespace tessaly::world {

namespace {

// Thrown by readRest for a file that parses but is not usable; LoadGame catches it with every
// other std::exception and shows the generic load failure.
struct BadSave : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One list of fields serves both directions: `copy(live, saved)` copies the live field into the
// saved one when saving and back when loading.
struct ToSaved {
  template <class L, class S>
  void operator()(const L& live, S& saved) const { saved = live; }
  // Variable lists are not assignable to their record, so they go through toRecord instead of
  // plain assignment; this overload wins over the template because it is more specialised.
  void operator()(const script::CVariableList& live, format::VariableListRecord& saved) const {
    saved = live.toRecord();
  }
};
struct FromSaved {
  template <class L, class S>
  void operator()(L& live, const S& saved) const { live = saved; }
  // The loading counterpart of the overload above: the list is rebuilt from the record with
  // fromRecord.
  void operator()(script::CVariableList& live, const format::VariableListRecord& saved) const {
    live.fromRecord(saved);
  }
};

// Instantiated with a const live instance for saving and a const record for loading, so a field
// added here is saved and loaded alike; the record type must have a field of the same name.
template <class Copy, class I, class S>
void instanceFields(Copy copy, I& i, S& s) {
  copy(i.id, s.id);
  copy(i.sprite_index, s.sprite_index);
  copy(i.image_index, s.image_index);
  copy(i.image_speed, s.image_speed);
  copy(i.image_xscale, s.image_xscale);
  copy(i.image_yscale, s.image_yscale);
  copy(i.image_angle, s.image_angle);
  copy(i.image_alpha, s.image_alpha);
  copy(i.image_blend, s.image_blend);
  copy(i.mask_index, s.mask_index);
  copy(i.depth, s.depth);
  copy(i.x, s.x);
  copy(i.y, s.y);
  copy(i.xstart, s.xstart);
  copy(i.ystart, s.ystart);
  copy(i.xprevious, s.xprevious);
  copy(i.yprevious, s.yprevious);
  copy(i.direction, s.direction);
  copy(i.speed, s.speed);
  copy(i.friction, s.friction);
  copy(i.gravity_direction, s.gravity_direction);
  copy(i.gravity, s.gravity);
  copy(i.hspeed, s.hspeed);
  copy(i.vspeed, s.vspeed);
  copy(i.bbox_left, s.bbox_left);
  copy(i.bbox_right, s.bbox_right);
  copy(i.bbox_top, s.bbox_top);
  copy(i.bbox_bottom, s.bbox_bottom);
  copy(i.visible, s.visible);
  copy(i.solid, s.solid);
  copy(i.persistent, s.persistent);
  copy(i.object_index, s.object_index);
  copy(i.alarm, s.alarm);
  copy(i.destroyed, s.destroyed);
  copy(i.deactivated, s.deactivated);
  copy(i.path_index, s.path_index);
  copy(i.path_position, s.path_position);
  copy(i.path_positionprevious, s.path_positionprevious);
  copy(i.path_speed, s.path_speed);
  copy(i.path_scale, s.path_scale);
  copy(i.path_orientation, s.path_orientation);
  copy(i.path_endaction, s.path_endaction);
  copy(i.pathOriginX, s.pathOriginX);
  copy(i.pathOriginY, s.pathOriginY);
  copy(i.timeline_index, s.timeline_index);
  copy(i.timeline_position, s.timeline_position);
  copy(i.timeline_speed, s.timeline_speed);
  copy(i.timeline_running, s.timeline_running);
  copy(i.timeline_loop, s.timeline_loop);
  copy(i.creationCode, s.creationCode);
  copy(i.variables, s.variables);
}

template <class Copy, class B, class S>
void layerFields(Copy copy, B& b, S& s) {
  copy(b.visible, s.visible);
  copy(b.foreground, s.foreground);
  copy(b.index, s.index);
  copy(b.x, s.x);
  copy(b.y, s.y);
  copy(b.htiled, s.htiled);
  copy(b.vtiled, s.vtiled);
  copy(b.xscale, s.xscale);
  copy(b.yscale, s.yscale);
  copy(b.hspeed, s.hspeed);
  copy(b.vspeed, s.vspeed);
  copy(b.blend, s.blend);
  copy(b.alpha, s.alpha);
}

template <class Copy, class V, class S>
void viewFields(Copy copy, V& v, S& s) {
  copy(v.visible, s.visible);
  copy(v.xview, s.xview);
  copy(v.yview, s.yview);
  copy(v.wview, s.wview);
  copy(v.hview, s.hview);
  copy(v.xport, s.xport);
  copy(v.yport, s.yport);
  copy(v.wport, s.wport);
  copy(v.hport, s.hport);
  copy(v.angle, s.angle);
  copy(v.hborder, s.hborder);
  copy(v.vborder, s.vborder);
  copy(v.hspeed, s.hspeed);
  copy(v.vspeed, s.vspeed);
  copy(v.object, s.object);
}

template <class Copy, class T, class S>
void tileFields(Copy copy, T& t, S& s) {
  copy(t.x, s.x);
  copy(t.y, s.y);
  copy(t.background, s.background);
  copy(t.left, s.left);
  copy(t.top, s.top);
  copy(t.width, s.width);
  copy(t.height, s.height);
  copy(t.depth, s.depth);
  copy(t.id, s.id);
  copy(t.xscale, s.xscale);
  copy(t.yscale, s.yscale);
  copy(t.blend, s.blend);
  copy(t.alpha, s.alpha);
  copy(t.visible, s.visible);
}

// Only the scalar room settings; backgrounds, views, instances and tiles are lists and are copied
// by the callers.
template <class Copy, class R, class S>
void roomFields(Copy copy, R& room, S& s) {
  copy(room.caption, s.caption);
  copy(room.width, s.width);
  copy(room.height, s.height);
  copy(room.speed, s.speed);
  copy(room.persistent, s.persistent);
  copy(room.backgroundColor, s.backgroundColor);
  copy(room.drawBackgroundColor, s.drawBackgroundColor);
  copy(room.creationCode, s.creationCode);
  copy(room.viewsEnabled, s.viewsEnabled);
}

// Builds one instance record by running the shared field list in the saving direction.
format::SavedInstance saved(const CInstance& i) {
  format::SavedInstance s;
  instanceFields(ToSaved{}, i, s);
  return s;
}

// The instances live in `instances`, which for the current room is the runtime's list.
format::SavedRoom saved(const CRoom& room, const InstanceList& instances) {
  format::SavedRoom s;
  roomFields(ToSaved{}, room, s);
  for (const CBack& b : room.backgrounds) layerFields(ToSaved{}, b, s.layers.emplace_back());
  for (const CView& v : room.views) viewFields(ToSaved{}, v, s.views.emplace_back());
  // Active and inactive instances go to separate lists, so deactivation survives a save and load.
  for (std::size_t k = 0; k < instances.count(); ++k) s.active.push_back(saved(instances.at(k)));
  for (std::size_t k = 0; k < instances.inactiveCount(); ++k) s.inactive.push_back(saved(instances.inactiveAt(k)));
  for (const Tile& t : room.tiles) tileFields(ToSaved{}, t, s.tiles.emplace_back());
  return s;
}

std::unique_ptr<CInstance> loaded(const format::SavedInstance& s) {
  // The constructor arguments are placeholders; every field in the list, id included, is then
  // overwritten from the record.
  auto instance = std::make_unique<CInstance>(0, 0, 0.0, 0.0);
  instanceFields(FromSaved{}, *instance, s);
  return instance;
}

// Eight layers and views are kept; a file with more keeps the first eight, with fewer the rest
// keep their defaults.
template <class T, class S, class Fields>
void loadLayers(std::array<T, kRoomLayers>& items, const std::vector<S>& saved, Fields fields) {
  for (std::size_t k = 0; k < saved.size() && k < items.size(); ++k) fields(FromSaved{}, items[k], saved[k]);
}

std::unique_ptr<CRoom> loaded(const World& w, const format::SavedRoom& s) {
  // The new room points back at the world passed in, which is the live one even though the room is
  // not yet installed.
  auto room = std::make_unique<CRoom>(&w);
  roomFields(FromSaved{}, *room, s);
  loadLayers(room->backgrounds, s.layers, [](auto copy, auto& b, auto& l) { layerFields(copy, b, l); });
  loadLayers(room->views, s.views, [](auto copy, auto& v, auto& l) { viewFields(copy, v, l); });
  // Instances are re-added in saved order, so their order in the list matches the saved game.
  for (const format::SavedInstance& i : s.active) room->instances.add(loaded(i));
  for (const format::SavedInstance& i : s.inactive) room->instances.addInactive(loaded(i));
  for (const format::SavedTile& t : s.tiles) tileFields(FromSaved{}, room->tiles.emplace_back(), t);
  return room;
}

// Collects the world counters, the display's automatic-draw flag, the globals and every running
// room into one record, then writes it behind a header holding the format version and the game id.
base::CStream writeGame(Runtime& rt) {
  World& w = world(rt);
  format::SavedGameRecord game{.roomIndex = w.roomIndex,
                               .transitionKind = w.transitionKind,
                               .score = w.score,
                               .lives = w.lives,
                               .health = w.health,
                               .cursorSprite = w.cursorSprite,
                               .stepCounter = static_cast<std::int32_t>(w.stepCounter),
                               .automaticDraw = graphics::graphics(rt).display.automaticDraw,
                               .globals = rt.globals.toRecord(),
                               .rooms = {},
                               .lastInstanceId = rt.lastInstanceId,
                               .lastTileId = w.lastTileId};
  for (const auto& room : w.running) {
    auto& slot = game.rooms.emplace_back();
    // A null room leaves its slot empty. The current room's instances are held in rt.instances
    // rather than in the room, so that list is saved in their place.
    if (room) slot = saved(*room, room.get() == w.room ? rt.instances : room->instances);
  }
  base::CStream s;
  // LoadGame compares this version and game id before reading anything else.
  format::write(s, {format::kSavedGameVersion, w.gameId}, game);
  return s;
}

// Everything a saved game replaces, made aside so that a bad file changes nothing.
struct SavedState {
  format::SavedGameRecord game;
  std::vector<std::unique_ptr<CRoom>> running;
};

// Reads the record body after the header and rebuilds every running room. It throws if roomIndex
// is out of range or names an empty slot; for example, roomIndex 3 with only three slots is
// rejected.
SavedState readRest(base::CStream& s, const World& w) {
  SavedState state;
  format::read(s, state.game);
  for (const auto& slot : state.game.rooms) state.running.push_back(slot ? loaded(w, *slot) : nullptr);
  const std::int32_t current = state.game.roomIndex;
  if (current < 0 || current >= static_cast<std::int32_t>(state.running.size()) ||
      !state.running[static_cast<std::size_t>(current)])
    throw BadSave("the current room has no running copy");
  return state;
}

// Installs a validated state. Here it only moves and swaps data, so nothing in it rests on the
// file being well formed.
void swapIn(Runtime& rt, SavedState& state) {
  World& w = world(rt);
  const format::SavedGameRecord& v = state.game;
  w.transitionKind = v.transitionKind;
  w.score = v.score;
  w.lives = v.lives;
  w.health = v.health;
  w.cursorSprite = v.cursorSprite;
  w.stepCounter = v.stepCounter;
  graphics::graphics(rt).display.automaticDraw = v.automaticDraw;
  rt.globals.fromRecord(v.globals);
  // The old live instances are dropped before the saved rooms come in; carried instances are
  // cleared too, so none outlives the old game.
  rt.instances.clear();
  w.carried.clear();
  // This takes ownership of the saved rooms and destroys the old ones, so any pointer into an old
  // room is now invalid.
  w.running = std::move(state.running);
  w.roomIndex = v.roomIndex;
  w.room = w.running[static_cast<std::size_t>(v.roomIndex)].get();
  // The saved instances of the current room become the live list, and the room keeps the emptied
  // list, which matches how writeGame reads the current room.
  std::swap(rt.instances, w.room->instances);
  rt.lastInstanceId = v.lastInstanceId;
  w.lastTileId = v.lastTileId;
  // Without a display there is no region to show; the rest of the state is still fully loaded.
  if (w.display) ShowRoomRegion(rt);
}

}  // namespace

void SaveGame(Runtime& rt, const std::string& name, SaveCaller caller) {
  // Code-called saves report through the action error path, with the action's context; other
  // callers get a plain error dialog.
  const auto report = [&](const std::string& message) {
    if (caller == SaveCaller::Code)
      script::ReportActionError(rt, message, false);
    else
      script::ShowError(rt, message, false);
  };
  // In secure mode a name that refers to a folder is refused before anything is written.
  if (world(rt).secureMode && platform::namesAFolder(name))
    return report("In secure mode you cannot save game to file " + name);
  // Written aside and renamed over the old file, so a failed write never loses an earlier save.
  const base::Bytes bytes = writeGame(rt).bytes();
  // Views the byte buffer as characters for the atomic writer, without copying it.
  const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!platform::writeFileAtomically(platform::translateFileName(name), data))
    report("Failed to save game to file " + name);
}

void LoadGame(Runtime& rt, const std::string& name) {
  const std::filesystem::path path = platform::translateFileName(name);
  std::error_code error;
  // A missing or non-regular file returns silently, with no error shown and no state changed.
  if (!std::filesystem::is_regular_file(path, error)) return;
  std::ifstream in(path, std::ios::binary);
  const auto failed = [&] { script::ShowError(rt, "Failed to load game from file " + name, false); };
  if (!in) return failed();
  base::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  base::CStream s(std::move(bytes));
  const World& w = world(rt);
  // Everything up to readRest only reads the stream and builds new objects, so any exception
  // inside leaves the running game as it was.
  try {
    // Version and game id are checked before the body, each with its own message; other header
    // problems fall through to the generic failure.
    const format::SavedGameHeader header = format::readSavedGameHeader(s);
    if (header.version != format::kSavedGameVersion)
      return script::ShowError(rt, "Cannot load game saved with other version.", false);
    if (header.gameId != w.gameId)
      return script::ShowError(rt, "This is a save file for a different game!", false);
    // Only a fully parsed and validated state reaches swapIn.
    SavedState state = readRest(s, w);
    swapIn(rt, state);
  } catch (const std::exception&) {
    failed();
  }
}

// For example, a game id of 42 gives "_save42.sav"; the name is passed on as given and translated
// later by the save and load calls.
std::string QuickSaveName(const Runtime& rt) {
  return "_save" + std::to_string(world(rt).gameId) + ".sav";
}

}  // namespace tessaly::world
