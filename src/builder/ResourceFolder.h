#pragma once
// Builder-internal: the one folder layout shared by every resource kind. A kind keeps one main
// file per resource in its folder (`sprites/spr_player.json`), its other files beside it, and its
// order in game.json under "resources", where indices and empty slots are explicit.
#include <optional>
#include <string>
#include <vector>

#include "builder/Json.h"
#include "builder/ProjectFiles.h"

namespace tessaly::builder {

struct KindFolder {
  const char* key;        // in game.json "resources" and as the folder name
  const char* extension;  // of the main file
};

struct ResourceEntry {
  std::string name;    // the resource's name (Windows-1252)
  std::string stem;    // its main file's name without extension
  std::string folder;  // the kind's folder
  std::string extension;  // of the main file

  std::string mainFile() const;             // "sprites/spr_player.json"
  std::string sideFolder() const;           // "spr_player/", relative to `folder`
  std::string sideFile(std::string_view name) const;  // "sprites/spr_player.png" for ".png"
};

using ResourceEntries = std::vector<std::optional<ResourceEntry>>;

// The slots of one kind from the order in game.json, or, when it gives none, every main file of
// the folder sorted by name. Checks that names are unique (unless an entry says "duplicate"),
// that each listed file exists and that every file of the folder is listed.
ResourceEntries readResourceOrder(const ProjectFiles& files, const Json* order, const Where& where,
                                  const KindFolder& kind);

// File names for the slots of a game being unpacked: the name itself where it makes a safe file
// name, else a safe name made from it; and the order as game.json lists it.
ResourceEntries planResourceFiles(const std::vector<std::optional<std::string>>& names, const KindFolder& kind);
Json writeResourceOrder(const ResourceEntries& entries);

}  // namespace tessaly::builder
