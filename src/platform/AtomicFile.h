#pragma once
#include <filesystem>
#include <string_view>

namespace tessaly::platform {

// Writes the whole file or leaves the old one as it was: the bytes go to a temporary name beside
// it, are flushed to the disk and then renamed over the target. False when any step failed.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tessaly::platform
