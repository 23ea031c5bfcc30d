/*
 * Maps the slots of one resource kind to the files of that kind's folder. Building takes the slot
 * order from game.json, or falls back to the folder's sorted listing when none is given. While
 * reading the order it checks that names and stems are unique and that listed and present files
 * match. Unpacking works the other way: planResourceFiles picks a file stem for each name, and
 * writeResourceOrder writes the order back. A slot is written as a plain string where possible,
 * and as an object only when the stem differs from the name or the name repeats.
 */
#include "builder/ResourceFolder.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "builder/Text.h"

namespace tessaly::builder {

// For example, folder "sprites", stem "spr_player" and extension ".json" give
// "sprites/spr_player.json".
std::string ResourceEntry::mainFile() const { return sideFile(extension); }
std::string ResourceEntry::sideFolder() const { return stem + "/"; }
std::string ResourceEntry::sideFile(std::string_view extension) const {
  return folder + "/" + stem + std::string(extension);
}

namespace {

// A name can be used unchanged as a stem only if it has 1 to 100 characters, all letters, digits,
// '_', '-' or '.', and does not start with '.' or '-'.
bool isSafeStem(std::string_view s) {
  if (s.empty() || s.size() > 100 || s.front() == '.' || s.front() == '-') return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
  });
}

// Lower-cases each byte with std::tolower, so stems that differ only in case count as the same.
std::string lowered(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// An entry is either a bare string, which serves as both name and stem, or an object with "name",
// an optional "file" giving the stem, and an optional "duplicate"; `duplicate` is reset here and
// only the object form can set it.
ResourceEntry readEntry(const Json& item, const Where& where, const KindFolder& kind, bool& duplicate) {
  ResourceEntry entry;
  entry.folder = kind.key;
  entry.extension = kind.extension;
  duplicate = false;
  if (item.is_string()) {
    entry.name = toText(item, where);
    // The stem keeps the raw JSON string, while the name is converted through toText.
    entry.stem = item.get<std::string>();
  } else if (item.is_object()) {
    for (const auto& [key, value] : item.items())
      if (key != "name" && key != "file" && key != "duplicate") where.key(key).fail("unknown field");
    if (!item.contains("name")) where.key("name").fail("missing");
    entry.name = toText(item["name"], where.key("name"));
    entry.stem = item.contains("file") ? toText(item["file"], where.key("file")) : item["name"].get<std::string>();
    if (item.contains("duplicate")) duplicate = toBool(item["duplicate"], where.key("duplicate"));
  } else {
    where.fail("expected a name, {\"name\": ..., \"file\": ...} or null");
  }
  // An empty stem, or one containing '/' or '\\', is refused, so the main file always sits
  // directly in the kind's folder.
  if (entry.stem.empty() || entry.stem.find('/') != std::string::npos || entry.stem.find('\\') != std::string::npos)
    where.fail("\"" + entry.stem + "\" cannot be a file name; give one with \"file\"");
  return entry;
}

}  // namespace

ResourceEntries readResourceOrder(const ProjectFiles& files, const Json* order, const Where& where,
                                  const KindFolder& kind) {
  const std::vector<std::string> present = files.list(kind.key, kind.extension);
  ResourceEntries entries;
  // Without an order, each file in the folder becomes a slot, in sorted order with no empty slots,
  // named by its stem decoded as text.
  if (!order) {
    for (const std::string& file : present) {
      // Removes the extension, e.g. "spr_player.json" minus ".json" leaves "spr_player".
      const std::string stem = file.substr(0, file.size() - std::string_view(kind.extension).size());
      entries.push_back(ResourceEntry{decodeText(stem, {std::string(kind.key) + "/" + file, ""}), stem, kind.key, kind.extension});
    }
    return entries;
  }
  expectArray(*order, where);
  // Both maps record the index where each name or stem first appears, so an error can point back
  // to it.
  std::map<std::string, std::size_t> names, stems;
  for (std::size_t i = 0; i < order->size(); ++i) {
    const Where at = where.index(i);
    if ((*order)[i].is_null()) {
      entries.emplace_back();
      continue;
    }
    bool duplicate = false;
    ResourceEntry entry = readEntry((*order)[i], at, kind, duplicate);
    // A repeated name is accepted only if the later entry sets "duplicate"; the first occurrence
    // needs no mark. A repeated stem is never accepted.
    if (auto [it, fresh] = names.emplace(entry.name, i); !fresh && !duplicate)
      at.fail("duplicate name \"" + encodeText(entry.name) + "\" (also at index " + std::to_string(it->second) +
              "); mark it \"duplicate\": true if that is meant");
    if (auto [it, fresh] = stems.emplace(entry.stem, i); !fresh)
      at.fail("file " + entry.mainFile() + " is listed twice (also at index " + std::to_string(it->second) + ")");
    if (!files.exists(entry.mainFile())) at.fail("file " + entry.mainFile() + " not found");
    entries.push_back(std::move(entry));
  }
  // Every main file in the folder must appear in the order; an unlisted file is reported against
  // that file, not against game.json.
  for (const std::string& file : present) {
    const std::string stem = file.substr(0, file.size() - std::string_view(kind.extension).size());
    if (!stems.contains(stem))
      throw ProjectError(std::string(kind.key) + "/" + file, "",
                         "not listed in game.json resources." + std::string(kind.key));
  }
  return entries;
}

ResourceEntries planResourceFiles(const std::vector<std::optional<std::string>>& names, const KindFolder& kind) {
  ResourceEntries entries;
  std::set<std::string> takenStems;  // lower case: folders may ignore case
  std::set<std::string> seenNames;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!names[i]) {
      entries.emplace_back();
      continue;
    }
    const std::string utf8 = encodeText(*names[i]);
    std::string stem = utf8;
    // A name that is unsafe as a stem, or whose stem is already taken ignoring case, is rebuilt:
    // each byte other than a letter, digit or '_' becomes '_', and the result is cut to 60
    // characters. For example, "my sprite!" becomes "my_sprite_".
    if (!isSafeStem(stem) || takenStems.contains(lowered(stem))) {
      stem.clear();
      for (char c : utf8) stem.push_back(std::isalnum(static_cast<unsigned char>(c)) || c == '_' ? c : '_');
      stem = stem.substr(0, 60);
      // An empty result, or one starting with '_', gets the first three letters of the kind key in
      // front, e.g. "_x" among "sprites" becomes "spr_x".
      if (stem.empty() || stem.front() == '_') stem = std::string(kind.key).substr(0, 3) + stem;
      // If the rebuilt stem is still taken, the slot index is appended, e.g. a second "Player" at
      // index 3 becomes "Player_3".
      if (takenStems.contains(lowered(stem))) stem += "_" + std::to_string(i);
    }
    takenStems.insert(lowered(stem));
    entries.push_back(ResourceEntry{*names[i], stem, kind.key, kind.extension});
  }
  return entries;
}

Json writeResourceOrder(const ResourceEntries& entries) {
  Json order = Json::array();
  std::set<std::string> seen;
  for (const auto& entry : entries) {
    if (!entry) {
      order.push_back(nullptr);
      continue;
    }
    const std::string utf8 = encodeText(entry->name);
    // The first entry carrying a name counts as the original; later ones get "duplicate": true,
    // which is exactly what readResourceOrder requires.
    const bool duplicate = !seen.insert(entry->name).second;
    // The plain string form is used only when reading it back gives the same entry: the stem
    // equals the name, and the name has not appeared before.
    if (!duplicate && entry->stem == utf8) {
      order.push_back(utf8);
      continue;
    }
    Json item = {{"name", utf8}};
    if (entry->stem != utf8) item["file"] = entry->stem;
    if (duplicate) item["duplicate"] = true;
    order.push_back(std::move(item));
  }
  return order;
}

}  // namespace tessaly::builder
