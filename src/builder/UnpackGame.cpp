/*
 * Unpacks a loaded game file into a new project folder. It refuses a folder that exists and is not
 * empty, then plans one file entry per resource slot of each kind. It stores the planned names in
 * the context before writing each kind's files, and finally writes game.json with the game fields
 * and each kind's resource order. Rooms are written after objects, and the id counters they fill
 * are then passed to the game fields.
 */
#include "builder/Builder.h"
#include "builder/GameFields.h"

namespace tessaly::builder {

namespace {

// Gives one name per slot, nullopt for a slot without a record, so the planned entries line up
// with slot indices.
template <class T>
std::vector<std::optional<std::string>> slotNames(const format::ResourceList<T>& list) {
  std::vector<std::optional<std::string>> names;
  for (const auto& slot : list.slots) names.push_back(slot.record ? std::optional(slot.name) : std::nullopt);
  return names;
}

// Entries are matched to slots by index, and the record of every slot with a set entry is
// dereferenced.
template <class T, class Write>
void unpackList(const UnpackContext& ctx, const ResourceEntries& entries, const format::ResourceList<T>& list,
                Write&& write) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i]) write(ctx, *entries[i], *list.slots[i].record);
}

// A missing path or an empty directory passes; a file or a non-empty directory throws a
// ProjectError naming the folder.
void checkEmpty(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::exists(folder, ec)) return;
  if (!std::filesystem::is_directory(folder, ec) || !std::filesystem::is_empty(folder, ec))
    throw ProjectError(folder.string(), "", "exists and is not an empty folder");
}

}  // namespace

void unpackGame(const format::GameFile& game, const std::filesystem::path& folder) {
  checkEmpty(folder);
  const OutputFolder out(folder);
  UnpackContext ctx{out, {}};

  std::vector<std::optional<std::string>> triggerNames, extensionNames;
  // Triggers are optional pointers and extension packages always carry a name, so their name lists
  // are built here rather than by slotNames.
  for (const auto& t : game.triggers) triggerNames.push_back(t ? std::optional(t->name) : std::nullopt);
  for (const auto& p : game.extensionPackages) extensionNames.push_back(p.name);

  const ProjectEntries e{planResourceFiles(slotNames(game.sounds), kSoundFolder),
                         planResourceFiles(slotNames(game.sprites), kSpriteFolder),
                         planResourceFiles(slotNames(game.backgrounds), kBackgroundFolder),
                         planResourceFiles(slotNames(game.paths), kPathFolder),
                         planResourceFiles(slotNames(game.scripts), kScriptFolder),
                         planResourceFiles(slotNames(game.fonts), kFontFolder),
                         planResourceFiles(slotNames(game.timeLines), kTimeLineFolder),
                         planResourceFiles(slotNames(game.objects), kObjectFolder),
                         planResourceFiles(slotNames(game.rooms), kRoomFolder),
                         planResourceFiles(triggerNames, kTriggerFolder),
                         planResourceFiles(extensionNames, kExtensionFolder)};
  // The context gets every planned name before any resource file is written.
  ctx.names = e.names();

  unpackList(ctx, e.sounds, game.sounds, writeSound);
  unpackList(ctx, e.sprites, game.sprites, writeSprite);
  unpackList(ctx, e.backgrounds, game.backgrounds, writeBackground);
  unpackList(ctx, e.paths, game.paths, writePath);
  unpackList(ctx, e.scripts, game.scripts, writeScript);
  unpackList(ctx, e.fonts, game.fonts, writeFont);
  unpackList(ctx, e.timeLines, game.timeLines, writeTimeLine);
  unpackList(ctx, e.objects, game.objects, writeObject);
  // One set of counters is shared by all rooms and then handed to writeGameFields below.
  IdCounters ids;
  unpackList(ctx, e.rooms, game.rooms, [&](const UnpackContext& c, const ResourceEntry& entry, const format::RoomRecord& r) {
    writeRoom(c, entry, r, ids);
  });
  for (std::size_t i = 0; i < e.triggers.size(); ++i)
    if (e.triggers[i]) writeTrigger(ctx, *e.triggers[i], *game.triggers[i]);
  for (std::size_t i = 0; i < e.extensions.size(); ++i) writeExtension(ctx, *e.extensions[i], game.extensionPackages[i]);

  Json json = Json::object();
  // Side files of the game fields go under "game/" at the project root.
  SideFiles side(&out, "", "game/");
  FieldWriter io(ctx, side, json);
  writeGameFields(io, game, ids);
  Json& order = json["resources"];
  // Each kind's stored order is recorded under "resources", keyed by the kind's key.
  ProjectEntries::forEach(e, [&](const KindFolder& kind, const ResourceEntries& entries) {
    order[kind.key] = writeResourceOrder(entries);
  });
  out.writeJson("game.json", json);
}

}  // namespace tessaly::builder
