/*
 * Writes a file through a temporary sibling so the target is either fully replaced or left as it
 * was. writeAll loops over partial writes; then the file is flushed, closed and renamed over the
 * target. On any failure the temporary is removed and false is returned.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace tessaly::platform {

namespace fs = std::filesystem;

namespace {

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write may take fewer bytes than offered, so the loop resends the rest.
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool writeFileAtomically(const fs::path& path, std::string_view bytes) {
  // The process id keeps two runs that save the same file from sharing a temporary.
  fs::path temporary = path;
  temporary += ".tmp" + std::to_string(::getpid());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  // The fsync comes before the rename so the new name never points at contents that are not yet on
  // disk.
  const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  // The file is closed even after a failed write, and a failed close also counts as failure.
  const bool closed = ::close(fd) == 0;
  std::error_code ec;
  if (!written || !closed) {
    fs::remove(temporary, ec);
    return false;
  }
  fs::rename(temporary, path, ec);
  if (!ec) return true;
  // When the rename fails, the target is untouched and the temporary is removed.
  fs::remove(temporary, ec);
  return false;
}

}  // namespace tessaly::platform
