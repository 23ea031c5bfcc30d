#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/Bytes.h"

namespace tessaly::runner {

// Writes the library block a game carries into the temporary folder under its stored name,
// replacing any file there, and checks it. Nothing is ever executed from it. Gives the written
// file, or nothing when the block is empty, the name is not a plain file name or the file did not
// come out whole; the runner treats that as a library that failed to initialise.
std::optional<std::filesystem::path> installGameLibrary(std::string_view tempFolder, std::string_view name,
                                                        base::ByteView image);

}  // namespace tessaly::runner
