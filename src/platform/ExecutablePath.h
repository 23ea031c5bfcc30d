#pragma once
#include <filesystem>

namespace tessaly::platform {

// The running executable's own file (the game data of a built game is appended to it).
std::filesystem::path executablePath();

}  // namespace tessaly::platform
