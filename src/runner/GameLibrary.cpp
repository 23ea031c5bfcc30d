/*
 * Writes a game's library block to a file in the temporary folder and checks that it came out
 * complete, returning the file's path or nothing.
 */
#include "runner/GameLibrary.h"

#include <fstream>
#include <system_error>

namespace tessaly::runner {

namespace fs = std::filesystem;

std::optional<fs::path> installGameLibrary(std::string_view tempFolder, std::string_view name,
                                           base::ByteView image) {
  // A name with a separator would write outside the temporary folder.
  if (image.empty() || name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != name.npos)
    return std::nullopt;
  fs::path file = fs::path(tempFolder) / fs::path(name);
  std::error_code ec;
  // Any earlier file is removed first, and a failed removal is ignored. If the old file is still
  // there and cannot be replaced, the write or the size check below fails.
  fs::remove(file, ec);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    if (!out.flush()) return std::nullopt;
  }
  // The file must hold exactly as many bytes as the block. A write that came out short or failed
  // without flush reporting it is rejected here.
  const auto size = fs::file_size(file, ec);
  if (ec || size != image.size()) return std::nullopt;
  return file;
}

}  // namespace tessaly::runner
