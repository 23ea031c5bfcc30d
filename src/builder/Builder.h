#pragma once
#include <filesystem>
#include <string_view>

#include "builder/ProjectError.h"
#include "format/GameFile.h"

namespace tessaly::builder {

// A game from a project folder (game.json and one folder per resource kind; see
// docs/project-format.md). Throws ProjectError naming the file and field of the first problem.
format::GameFile buildProject(const std::filesystem::path& folder);

// A game from one .tsl file: default settings and one room whose creation code is the text up to
// the first line starting with "#define"; each "#define NAME" line opens a script called NAME
// (trimmed) that runs to the next such line. The text is UTF-8.
format::GameFile buildSingleFile(const std::filesystem::path& file);
format::GameFile buildSingleFileText(std::string_view text);

// A folder is built as a project, anything else as a single .tsl file.
format::GameFile buildFrom(const std::filesystem::path& path);

// Writes `game` as a project folder that builds back to an equal game. The folder must be empty
// or not exist yet; throws ProjectError otherwise or when a file cannot be written.
void unpackGame(const format::GameFile& game, const std::filesystem::path& folder);

}  // namespace tessaly::builder
