/*
 * Wraps a stdio stream opened as bytes and tracks whether the last access read or wrote, so that a
 * change of direction repositions the stream first. Seek and rewrite reset that tracking because
 * they reposition the stream themselves.
 */
#include "files/BinaryFile.h"

#include <sys/stat.h>
#include <unistd.h>

namespace tessaly::files {

void BinaryFile::switchTo(LastOp op) {
  if (last_ != LastOp::None && last_ != op) std::fseek(file_.get(), 0, SEEK_CUR);
  last_ = op;
}

std::optional<std::int64_t> BinaryFile::position() {
  const long p = std::ftell(file_.get());
  if (p < 0) return std::nullopt;
  return p;
}

std::optional<std::int64_t> BinaryFile::size() {
  struct stat info {};
  // Flushing first makes bytes still in the buffer count in the size the system reports.
  if (std::fflush(file_.get()) != 0 || ::fstat(::fileno(file_.get()), &info) != 0) return std::nullopt;
  return info.st_size;
}

bool BinaryFile::seek(std::int64_t position) {
  last_ = LastOp::None;
  return position >= 0 && ::fseeko(file_.get(), static_cast<off_t>(position), SEEK_SET) == 0;
}

bool BinaryFile::rewrite() {
  last_ = LastOp::None;
  return std::fflush(file_.get()) == 0 && ::ftruncate(::fileno(file_.get()), 0) == 0 &&
         std::fseek(file_.get(), 0, SEEK_SET) == 0;
}

std::optional<int> BinaryFile::readByte() {
  switchTo(LastOp::Read);
  const int c = getc_unlocked(file_.get());
  if (c == EOF) {
    // Clearing the end-of-file and error flags lets the next read or write try again instead of
    // failing at once.
    std::clearerr(file_.get());
    return std::nullopt;
  }
  return c;
}

bool BinaryFile::writeByte(int byte) {
  switchTo(LastOp::Write);
  if (putc_unlocked(byte & 0xff, file_.get()) != EOF) return true;
  std::clearerr(file_.get());
  return false;
}

}  // namespace tessaly::files
