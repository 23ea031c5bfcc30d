#pragma once
#include <filesystem>
#include <string>

#include "format/GameFile.h"

namespace tessaly::runner {

// The game as loaded, handed to each preparation step, to the game run and to the shutdown steps.
struct LoadedGame {
  format::GameFile file;
  // The executable's file name without folder and extension, or the name a built game was given.
  std::string title;
  // The library block as written into the temporary folder; empty for a game built in memory.
  std::filesystem::path libraryPath;
};

}  // namespace tessaly::runner
