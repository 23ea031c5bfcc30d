/*
 * Ties each resource kind to its project folder and file extension, and declares the functions
 * that turn a kind's project files into its record and back. readResourceJson and
 * writeResourceJson are the shared path for kinds kept in one main file: reading parses the file,
 * runs a map function over a FieldReader and then calls finish; writing builds the JSON with
 * writeFields against a default record, so values equal to it are left out. IdCounters carries the
 * instance and tile id sequences through reading and writing rooms. ProjectEntries::forEach visits
 * the kinds in the order that game.json lists them.
 */
#pragma once
// Builder-internal: the mapping of each resource kind between its project files and its record.
#include <algorithm>

#include "builder/Defaults.h"
#include "builder/Fields.h"
#include "builder/ResourceFolder.h"
#include "format/GameFile.h"

namespace tessaly::builder {

// The instance and tile ids the builder hands out: one more than the id before, in room index
// order and then list order, the first one after `start`.
struct IdSequence {
  // The last id used, or the start value before any id is used.
  std::int32_t previous;
  // The largest id seen so far, including start.
  std::int32_t highest;
  explicit IdSequence(std::int32_t start) : previous(start), highest(start) {}
  // After start 100000 the first id is 100001, and use(100005) makes the next one 100006.
  std::int32_t next() const { return previous + 1; }
  void use(std::int32_t id) {
    previous = id;
    // highest only grows: use(100010) and then use(100003) leave highest at 100010 while next()
    // gives 100004.
    highest = std::max(highest, id);
  }
};

struct IdCounters {
  // Instance ids start after 100000 and tile ids after 10000000, so the two ranges stay apart
  // until instances pass ten million.
  IdSequence instances{100000};
  IdSequence tiles{10000000};
};

// A resource's main JSON file read with `map`, starting from `initial`.
template <class R, class Map>
R readResourceJson(BuildContext& ctx, const ResourceEntry& entry, R initial, Map&& map) {
  // A Where with an empty field refers to the file as a whole, for errors such as a missing file
  // or bad JSON.
  const std::string file = entry.mainFile();
  const Json json = ctx.files.readJson(file, {file, ""});
  FieldReader io(ctx, json, {file, ""}, entry.folder);
  // map fills the copy taken by value, so fields the file leaves out keep the values in initial.
  map(io, initial);
  // finish runs after map so that it sees every field map has taken.
  io.finish();
  return initial;
}

// A resource's main JSON file written with `map`, leaving out what equals `def`.
template <class R, class Map>
void writeResourceJson(const UnpackContext& ctx, const ResourceEntry& entry, const R& r, const R& def, Map&& map) {
  // SideFiles holds the files written next to the main file, in the entry's side folder.
  SideFiles side(&ctx.out, entry.folder, entry.sideFolder());
  ctx.out.writeJson(entry.mainFile(), writeFields(ctx, side, r, def, map));
}

inline constexpr KindFolder kSoundFolder{"sounds", ".json"};
inline constexpr KindFolder kSpriteFolder{"sprites", ".json"};
inline constexpr KindFolder kBackgroundFolder{"backgrounds", ".json"};
inline constexpr KindFolder kPathFolder{"paths", ".json"};
// Scripts are the one kind whose main file has the .tsl extension rather than .json.
inline constexpr KindFolder kScriptFolder{"scripts", ".tsl"};
inline constexpr KindFolder kFontFolder{"fonts", ".json"};
inline constexpr KindFolder kTimeLineFolder{"timelines", ".json"};
inline constexpr KindFolder kObjectFolder{"objects", ".json"};
inline constexpr KindFolder kRoomFolder{"rooms", ".json"};
inline constexpr KindFolder kTriggerFolder{"triggers", ".json"};
inline constexpr KindFolder kExtensionFolder{"extensions", ".json"};

// The slots of every kind, as game.json orders them.
struct ProjectEntries {
  ResourceEntries sounds, sprites, backgrounds, paths, scripts, fonts, timeLines, objects, rooms, triggers, extensions;

  // Calls fn(kindFolder, entries) for each kind, in the order of game.json's "resources".
  template <class Self, class Fn>
  static void forEach(Self& self, Fn&& fn) {
    fn(kSoundFolder, self.sounds);
    fn(kSpriteFolder, self.sprites);
    fn(kBackgroundFolder, self.backgrounds);
    fn(kPathFolder, self.paths);
    fn(kScriptFolder, self.scripts);
    fn(kFontFolder, self.fonts);
    fn(kTimeLineFolder, self.timeLines);
    fn(kObjectFolder, self.objects);
    fn(kRoomFolder, self.rooms);
    fn(kTriggerFolder, self.triggers);
    fn(kExtensionFolder, self.extensions);
  }
  Names names() const;
};

format::SoundRecord readSound(BuildContext& ctx, const ResourceEntry& entry);
void writeSound(const UnpackContext& ctx, const ResourceEntry& entry, const format::SoundRecord& r);
format::SpriteRecord readSprite(BuildContext& ctx, const ResourceEntry& entry);
void writeSprite(const UnpackContext& ctx, const ResourceEntry& entry, const format::SpriteRecord& r);
format::BackgroundRecord readBackground(BuildContext& ctx, const ResourceEntry& entry);
void writeBackground(const UnpackContext& ctx, const ResourceEntry& entry, const format::BackgroundRecord& r);
format::PathRecord readPath(BuildContext& ctx, const ResourceEntry& entry);
void writePath(const UnpackContext& ctx, const ResourceEntry& entry, const format::PathRecord& r);
format::ScriptRecord readScript(BuildContext& ctx, const ResourceEntry& entry);
void writeScript(const UnpackContext& ctx, const ResourceEntry& entry, const format::ScriptRecord& r);
format::FontRecord readFont(BuildContext& ctx, const ResourceEntry& entry);
void writeFont(const UnpackContext& ctx, const ResourceEntry& entry, const format::FontRecord& r);
format::TimeLineRecord readTimeLine(BuildContext& ctx, const ResourceEntry& entry);
void writeTimeLine(const UnpackContext& ctx, const ResourceEntry& entry, const format::TimeLineRecord& r);
format::ObjectRecord readObject(BuildContext& ctx, const ResourceEntry& entry);
void writeObject(const UnpackContext& ctx, const ResourceEntry& entry, const format::ObjectRecord& r);
// Rooms also take IdCounters, because their instance and tile ids follow the shared sequences.
format::RoomRecord readRoom(BuildContext& ctx, const ResourceEntry& entry, IdCounters& ids);
void writeRoom(const UnpackContext& ctx, const ResourceEntry& entry, const format::RoomRecord& r, IdCounters& ids);
format::TriggerRecord readTrigger(BuildContext& ctx, const ResourceEntry& entry);
void writeTrigger(const UnpackContext& ctx, const ResourceEntry& entry, const format::TriggerRecord& r);
format::ExtensionPackageRecord readExtension(BuildContext& ctx, const ResourceEntry& entry);
void writeExtension(const UnpackContext& ctx, const ResourceEntry& entry, const format::ExtensionPackageRecord& r);

format::ScriptRecord makeScript(std::string source);
const std::string& scriptSource(const format::ScriptRecord& r);


}  // namespace tessaly::builder
