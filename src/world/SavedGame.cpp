#include "world/SavedGame.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "base/CStream.h"
#include "graphics/Graphics.h"
#include "platform/AtomicFile.h"
#include "platform/FileNames.h"
#include "script/ErrorReport.h"
#include "runtime/Runtime.h"
#include "world/RoomFlow.h"
#include "world/World.h"

namespace tessaly::world {

namespace {

constexpr std::int32_t kSavedGameVersion = 540;
constexpr std::int32_t kSavedRoomVersion = 540;

struct BadSave : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The two directions of the format share one list of fields per record, so they cannot drift
// apart: the writer stores each field, the reader fills it.
struct Writer {
  static constexpr bool kReading = false;
  base::CStream& s;
  void integer(std::int32_t& v) { s.WriteInteger(v); }
  void real(double& v) { s.WriteReal(v); }
  void boolean(bool& v) { s.WriteBoolean(v); }
  void string(std::string& v) { s.WriteString(v); }
  void variables(script::CVariableList& v) { v.SaveToStream(s); }
  // Writes `count`; gives the number of entries that follow.
  std::int32_t count(std::int32_t count) {
    s.WriteInteger(count);
    return count;
  }
};

struct Reader {
  static constexpr bool kReading = true;
  base::CStream& s;
  void integer(std::int32_t& v) { v = s.ReadInteger(); }
  void real(double& v) { v = s.ReadReal(); }
  void boolean(bool& v) { v = s.ReadBoolean(); }
  void string(std::string& v) { v = s.ReadString(); }
  void variables(script::CVariableList& v) {
    if (!v.LoadFromStream(s)) throw BadSave("a variable list of another version");
  }
  std::int32_t count(std::int32_t) {
    const std::int32_t n = s.ReadInteger();
    if (n < 0) throw BadSave("a negative count");
    return n;
  }
};

template <class Io>
void instanceFields(Io& io, CInstance& i) {
  io.integer(i.id);
  io.integer(i.sprite_index);
  for (double* v :
       {&i.image_index, &i.image_speed, &i.image_xscale, &i.image_yscale, &i.image_angle, &i.image_alpha})
    io.real(*v);
  io.integer(i.image_blend);
  io.integer(i.mask_index);
  for (double* v : {&i.depth, &i.x, &i.y, &i.xstart, &i.ystart, &i.xprevious, &i.yprevious, &i.direction,
                    &i.speed, &i.friction, &i.gravity_direction, &i.gravity, &i.hspeed, &i.vspeed})
    io.real(*v);
  for (std::int32_t* v : {&i.bbox_left, &i.bbox_right, &i.bbox_top, &i.bbox_bottom}) io.integer(*v);
  for (bool* v : {&i.visible, &i.solid, &i.persistent}) io.boolean(*v);
  io.integer(i.object_index);
  for (std::int32_t& alarm : i.alarm) io.integer(alarm);
  io.boolean(i.destroyed);
  io.boolean(i.deactivated);
  io.integer(i.path_index);
  for (double* v :
       {&i.path_position, &i.path_positionprevious, &i.path_speed, &i.path_scale, &i.path_orientation})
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
  io.variables(i.variables);
}

template <class Io>
void layerFields(Io& io, CBack& b) {
  io.boolean(b.visible);
  io.boolean(b.foreground);
  io.integer(b.index);
  io.real(b.x);
  io.real(b.y);
  io.boolean(b.htiled);
  io.boolean(b.vtiled);
  for (double* v : {&b.xscale, &b.yscale, &b.hspeed, &b.vspeed}) io.real(*v);
  io.integer(b.blend);
  io.real(b.alpha);
}

template <class Io>
void viewFields(Io& io, CView& v) {
  io.boolean(v.visible);
  for (std::int32_t* f : {&v.xview, &v.yview, &v.wview, &v.hview, &v.xport, &v.yport, &v.wport, &v.hport})
    io.integer(*f);
  io.real(v.angle);
  for (std::int32_t* f : {&v.hborder, &v.vborder, &v.hspeed, &v.vspeed, &v.object}) io.integer(*f);
}

template <class Io>
void tileFields(Io& io, Tile& t) {
  io.real(t.x);
  io.real(t.y);
  for (std::int32_t* v : {&t.background, &t.left, &t.top, &t.width, &t.height}) io.integer(*v);
  io.real(t.depth);
  io.integer(t.id);
  io.real(t.xscale);
  io.real(t.yscale);
  io.integer(t.blend);
  io.real(t.alpha);
  io.boolean(t.visible);
}

// Eight layers and views are written; a file with more keeps the first eight, with fewer the
// rest keep their defaults.
template <class Io, class T, class Fields>
void layers(Io& io, std::array<T, kRoomLayers>& items, Fields fields) {
  const std::int32_t n = io.count(kRoomLayers);
  for (std::int32_t k = 0; k < n; ++k) {
    T beyond;
    fields(io, k < kRoomLayers ? items[static_cast<std::size_t>(k)] : beyond);
  }
}

// The instances live in `instances`, which for the current room is the runtime's list.
template <class Io>
void roomFields(Io& io, CRoom& room, InstanceList& instances) {
  io.string(room.caption);
  for (std::int32_t* v : {&room.width, &room.height, &room.speed}) io.integer(*v);
  io.boolean(room.persistent);
  io.integer(room.backgroundColor);
  io.boolean(room.drawBackgroundColor);
  io.string(room.creationCode);
  layers(io, room.backgrounds, [](Io& io, CBack& b) { layerFields(io, b); });
  io.boolean(room.viewsEnabled);
  layers(io, room.views, [](Io& io, CView& v) { viewFields(io, v); });
  if constexpr (Io::kReading) {
    for (bool inactive : {false, true}) {
      const std::int32_t n = io.count(0);
      for (std::int32_t k = 0; k < n; ++k) {
        auto instance = std::make_unique<CInstance>(0, 0, 0.0, 0.0);
        instanceFields(io, *instance);
        if (inactive)
          instances.addInactive(std::move(instance));
        else
          instances.add(std::move(instance));
      }
    }
    const std::int32_t tiles = io.count(0);
    for (std::int32_t k = 0; k < tiles; ++k) tileFields(io, room.tiles.emplace_back());
  } else {
    io.count(static_cast<std::int32_t>(instances.count()));
    for (std::size_t k = 0; k < instances.count(); ++k) instanceFields(io, instances.at(k));
    io.count(static_cast<std::int32_t>(instances.inactiveCount()));
    for (std::size_t k = 0; k < instances.inactiveCount(); ++k) instanceFields(io, instances.inactiveAt(k));
    io.count(static_cast<std::int32_t>(room.tiles.size()));
    for (Tile& t : room.tiles) tileFields(io, t);
  }
}

// The game-wide values in the order of the file, up to the globals.
struct GameValues {
  std::int32_t roomIndex = -1;
  std::int32_t transitionKind = 0;
  std::int32_t score = 0;
  std::int32_t lives = 0;
  double health = 0;
  std::int32_t cursorSprite = -1;
  std::int32_t stepCounter = 0;
  bool automaticDraw = true;
};

template <class Io>
void gameValues(Io& io, GameValues& v) {
  for (std::int32_t* f : {&v.roomIndex, &v.transitionKind, &v.score, &v.lives}) io.integer(*f);
  io.real(v.health);
  io.integer(v.cursorSprite);
  io.integer(v.stepCounter);
  io.boolean(v.automaticDraw);
}

base::CStream writeGame(Runtime& rt) {
  World& w = world(rt);
  base::CStream s;
  Writer io{s};
  s.WriteInteger(kSavedGameVersion);
  s.WriteInteger(w.gameId);
  GameValues values{.roomIndex = w.roomIndex,
                    .transitionKind = w.transitionKind,
                    .score = w.score,
                    .lives = w.lives,
                    .health = w.health,
                    .cursorSprite = w.cursorSprite,
                    .stepCounter = static_cast<std::int32_t>(w.stepCounter),
                    .automaticDraw = graphics::graphics(rt).display.automaticDraw};
  gameValues(io, values);
  rt.globals.SaveGlobals(s);
  s.WriteInteger(static_cast<std::int32_t>(w.running.size()));
  for (const auto& room : w.running) {
    s.WriteBoolean(room != nullptr);
    if (!room) continue;
    s.WriteInteger(kSavedRoomVersion);
    roomFields(io, *room, room.get() == w.room ? rt.instances : room->instances);
  }
  s.WriteInteger(rt.lastInstanceId);
  s.WriteInteger(w.lastTileId);
  return s;
}

// Everything a saved game replaces, read aside so that a bad file changes nothing.
struct SavedState {
  GameValues values;
  script::Globals globals;
  std::vector<std::unique_ptr<CRoom>> running;
  std::int32_t lastInstanceId = 0;
  std::int32_t lastTileId = 0;
};

void readRest(base::CStream& s, const World& w, SavedState& state) {
  Reader io{s};
  gameValues(io, state.values);
  if (!state.globals.LoadGlobals(s)) throw BadSave("globals of another version");
  const std::int32_t slots = io.count(0);
  for (std::int32_t k = 0; k < slots; ++k) {
    auto& slot = state.running.emplace_back();
    if (!s.ReadBoolean()) continue;
    if (s.ReadInteger() != kSavedRoomVersion) throw BadSave("a room of another version");
    slot = std::make_unique<CRoom>(&w.objects);
    roomFields(io, *slot, slot->instances);
  }
  const std::int32_t current = state.values.roomIndex;
  if (current < 0 || current >= slots || !state.running[static_cast<std::size_t>(current)])
    throw BadSave("the current room has no running copy");
  state.lastInstanceId = s.ReadInteger();
  state.lastTileId = s.ReadInteger();
}

void swapIn(Runtime& rt, SavedState& state) {
  World& w = world(rt);
  const GameValues& v = state.values;
  w.transitionKind = v.transitionKind;
  w.score = v.score;
  w.lives = v.lives;
  w.health = v.health;
  w.cursorSprite = v.cursorSprite;
  w.stepCounter = v.stepCounter;
  graphics::graphics(rt).display.automaticDraw = v.automaticDraw;
  rt.globals = std::move(state.globals);
  rt.instances.clear();
  w.carried.clear();
  w.running = std::move(state.running);
  w.roomIndex = v.roomIndex;
  w.room = w.running[static_cast<std::size_t>(v.roomIndex)].get();
  std::swap(rt.instances, w.room->instances);
  rt.lastInstanceId = state.lastInstanceId;
  w.lastTileId = state.lastTileId;
  if (w.display) ShowRoomRegion(rt);
}

}  // namespace

void SaveGame(Runtime& rt, const std::string& name, SaveCaller caller) {
  const auto report = [&](const std::string& message) {
    if (caller == SaveCaller::Code)
      script::ReportActionError(rt, message, false);
    else
      script::ShowError(rt, message, false);
  };
  if (world(rt).secureMode && platform::namesAFolder(name))
    return report("In secure mode you cannot save game to file " + name);
  // Written aside and renamed over the old file, so a failed write never loses an earlier save.
  const base::Bytes bytes = writeGame(rt).bytes();
  const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!platform::writeFileAtomically(platform::translateFileName(name), data))
    report("Failed to save game to file " + name);
}

void LoadGame(Runtime& rt, const std::string& name) {
  const std::filesystem::path path = platform::translateFileName(name);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return;
  std::ifstream in(path, std::ios::binary);
  const auto failed = [&] { script::ShowError(rt, "Failed to load game from file " + name, false); };
  if (!in) return failed();
  base::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  base::CStream s(std::move(bytes));
  const World& w = world(rt);
  try {
    if (s.ReadInteger() != kSavedGameVersion)
      return script::ShowError(rt, "Cannot load game saved with other version.", false);
    if (s.ReadInteger() != w.gameId)
      return script::ShowError(rt, "This is a save file for a different game!", false);
    SavedState state;
    readRest(s, w, state);
    swapIn(rt, state);
  } catch (const std::exception&) {
    failed();
  }
}

std::string QuickSaveName(const Runtime& rt) {
  return "_save" + std::to_string(world(rt).gameId) + ".sav";
}

}  // namespace tessaly::world
