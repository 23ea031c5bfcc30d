#pragma once
#include <filesystem>
#include <string_view>

namespace tessaly::platform {

// The one translation of a file name a game passes (Windows-1252, `\` or `/` separators, any case)
// to a path here, for reading and writing alike: separators become `/`, and when the exact path
// does not exist each existing component is matched without regard to case; components that
// exist in no case (a file or folder about to be made) are kept as given.
std::filesystem::path translateFileName(std::string_view gameName);

// Secure mode counts a name as outside the game's folder as soon as it names any folder.
bool namesAFolder(std::string_view gameName);

}  // namespace tessaly::platform
