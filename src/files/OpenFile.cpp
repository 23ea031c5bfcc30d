/*
 * Opens a path with open(2) using the flags for the requested mode and refuses folders. It then
 * wraps the descriptor in a buffered stdio stream whose mode string matches those flags.
 */
#include "files/OpenFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace tessaly::files {

FileHandle openFile(const std::filesystem::path& path, OpenMode mode) {
  struct Flags {
    int open;
    const char* stdio;
  };
  static constexpr Flags kFlags[] = {
      {O_RDONLY, "rb"},          {O_RDONLY | O_CREAT, "rb"},           {O_WRONLY | O_CREAT, "wb"},
      {O_RDWR | O_CREAT, "r+b"}, {O_WRONLY | O_CREAT | O_TRUNC, "wb"}, {O_WRONLY | O_CREAT | O_APPEND, "ab"},
  };
  // The table is indexed by the enum's order, so the table and the enum must list the modes in the
  // same sequence.
  const Flags& f = kFlags[static_cast<int>(mode)];
  if (path.empty()) return nullptr;
  // O_CLOEXEC keeps the descriptor out of programs started later. A newly created file gets 0666
  // less the umask.
  const int fd = ::open(path.c_str(), f.open | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  // A folder opens for reading on Linux; as a file it is an error.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, f.stdio);
  // If fdopen fails, the descriptor is closed and the returned handle is empty.
  if (!file) ::close(fd);
  return FileHandle(file);
}

}  // namespace tessaly::files
