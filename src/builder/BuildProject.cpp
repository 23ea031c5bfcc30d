/*
 * Builds a GameFile from a project folder. game.json is read first, and its "resources" object
 * gives each kind's ordered entries. Every resource name is gathered before any resource file is
 * read. Each kind's records are then read in a fixed order: sounds through objects, then rooms,
 * triggers and extension packages. The remaining game.json fields come last, using the id counters
 * the rooms have advanced.
 */
#include "builder/Builder.h"
#include "builder/GameFields.h"

namespace tessaly::builder {

namespace {

// Makes one slot per entry, in the project's order, so indices follow that order. A null entry
// leaves an empty slot with no name and no record.
template <class T, class Read>
format::ResourceList<T> buildList(BuildContext& ctx, const ResourceEntries& entries, Read&& read) {
  format::ResourceList<T> list;
  for (const auto& entry : entries) {
    auto& slot = list.slots.emplace_back();
    if (!entry) continue;
    slot.name = entry->name;
    slot.record = read(ctx, *entry);
  }
  return list;
}

}  // namespace

format::GameFile buildProject(const std::filesystem::path& folder) {
  std::error_code ec;
  // The error_code overload makes an unreadable path count as not a directory, so it is reported
  // as "not a project folder" rather than throwing a filesystem error.
  if (!std::filesystem::is_directory(folder, ec)) throw ProjectError(folder.string(), "", "not a project folder");
  const ProjectFiles files(folder);
  if (!files.exists("game.json")) throw ProjectError("game.json", "", "not found; every project folder has one");
  const Where top{"game.json", ""};
  const Json json = files.readJson("game.json", top);
  BuildContext ctx{files, {}};
  FieldReader io(ctx, json, top, "");

  const Json* resources = io.take("resources");
  const Json none = Json::object();
  FieldReader order(ctx, resources ? *resources : none, io.at("resources"), "");
  ProjectEntries e;
  // Each kind takes its own key from "resources"; order.finish() runs only after every kind has
  // taken its key.
  ProjectEntries::forEach(e, [&](const KindFolder& kind, ResourceEntries& entries) {
    entries = readResourceOrder(files, order.take(kind.key), order.at(kind.key), kind);
  });
  order.finish();
  // Every name is known before any file is read, so references may point forwards.
  ctx.names = e.names();

  format::GameFile game;
  game.sounds = buildList<format::SoundRecord>(ctx, e.sounds, readSound);
  game.sprites = buildList<format::SpriteRecord>(ctx, e.sprites, readSprite);
  game.backgrounds = buildList<format::BackgroundRecord>(ctx, e.backgrounds, readBackground);
  game.paths = buildList<format::PathRecord>(ctx, e.paths, readPath);
  game.scripts = buildList<format::ScriptRecord>(ctx, e.scripts, readScript);
  game.fonts = buildList<format::FontRecord>(ctx, e.fonts, readFont);
  game.timeLines = buildList<format::TimeLineRecord>(ctx, e.timeLines, readTimeLine);
  game.objects = buildList<format::ObjectRecord>(ctx, e.objects, readObject);
  // The same counters are shared by every room in turn and then handed to readGameFields, which is
  // why the game fields are read after the rooms.
  IdCounters ids;
  game.rooms = buildList<format::RoomRecord>(
      ctx, e.rooms, [&](BuildContext& c, const ResourceEntry& entry) { return readRoom(c, entry, ids); });
  for (const auto& entry : e.triggers)
    game.triggers.push_back(entry ? std::optional(readTrigger(ctx, *entry)) : std::nullopt);
  for (std::size_t i = 0; i < e.extensions.size(); ++i) {
    // An empty extension slot is reported at its place in the resources order.
    if (!e.extensions[i]) order.at(kExtensionFolder.key).index(i).fail("extension packages have no empty slots");
    game.extensionPackages.push_back(readExtension(ctx, *e.extensions[i]));
  }
  readGameFields(io, game, ids);
  io.finish();
  return game;
}

// As with buildProject, a path whose type cannot be checked is treated as not a directory and
// built as a single file.
format::GameFile buildFrom(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec) ? buildProject(path) : buildSingleFile(path);
}

}  // namespace tessaly::builder
