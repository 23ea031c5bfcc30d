#pragma once
#include <filesystem>
#include <string_view>

namespace tessaly::platform {

// The one translation of a file name a game passes (Windows-1252, `\` or `/` separators, any case)
// to a path here: separators become `/`, and when the exact path does not exist each component
// is matched without regard to case.
std::filesystem::path translateFileName(std::string_view gameName);

}  // namespace tessaly::platform
