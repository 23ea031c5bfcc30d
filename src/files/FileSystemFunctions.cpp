/*
 * Gives scripts file tests, deletion, renaming, copying, folder creation, the file search and disk
 * space. Names pass through pathArg, and std::filesystem runs with error codes, so a failing
 * operation is dropped quietly instead of throwing. Functions that change files first run the
 * secure-mode checks, which report and stop when a name reaches outside the game's folder.
 */
#include <sys/statvfs.h>

#include <cctype>

#include "files/FileArguments.h"

namespace tessaly::files {

namespace fs = std::filesystem;

namespace {

void file_exists(Call& call, RValue& result) {
  std::error_code ec;
  // A folder or a missing path gives 0; only a regular file gives 1.
  result.setReal(fs::is_regular_file(pathArg(call, 0), ec) ? 1 : 0);
}

void directory_exists(Call& call, RValue& result) {
  std::error_code ec;
  result.setReal(fs::is_directory(pathArg(call, 0), ec) ? 1 : 0);
}

void file_delete(Call& call, RValue&) {
  const std::string name(textArg(call, 0));
  if (refusedOutside(call, name, "In Secure mode you cannot delete file " + name)) return;
  const fs::path path = pathArg(call, 0);
  std::error_code ec;
  // Folders are left alone, so deleting a folder's name does nothing.
  if (!fs::is_directory(path, ec)) fs::remove(path, ec);
}

// Rename and copy are refused in secure mode when either name leaves the game's folder.
bool refusedPair(Call& call, const char* message, const char* joint) {
  const std::string from(textArg(call, 0)), to(textArg(call, 1));
  if (!secureMode(call) || (!platform::namesAFolder(from) && !platform::namesAFolder(to))) return false;
  report(call, message + from + joint + to);
  return true;
}

void file_rename(Call& call, RValue&) {
  if (refusedPair(call, "In Secure mode you cannot rename file ", " into ")) return;
  std::error_code ec;
  const fs::path to = pathArg(call, 1);
  // Windows refuses to rename onto an existing file; so do we.
  if (!fs::exists(to, ec)) fs::rename(pathArg(call, 0), to, ec);
}

void file_copy(Call& call, RValue&) {
  if (refusedPair(call, "In Secure mode you cannot copy file ", " to ")) return;
  std::error_code ec;
  // Unlike rename, copying overwrites an existing target.
  fs::copy_file(pathArg(call, 0), pathArg(call, 1), fs::copy_options::overwrite_existing, ec);
}

void directory_create(Call& call, RValue&) {
  const std::string name(textArg(call, 0));
  if (refusedOutside(call, name, "In Secure mode you cannot create directory " + name)) return;
  std::error_code ec;
  // Every missing parent is created too, so a nested name makes each folder it needs.
  fs::create_directories(pathArg(call, 0), ec);
}

void file_find_first(Call& call, RValue& result) {
  setText(result, filesOf(call).search.first(textArg(call, 0), static_cast<int>(int64Arg(call, 1))));
}
void file_find_next(Call& call, RValue& result) {
  setText(result, filesOf(call).search.next());
}
void file_find_close(Call& call, RValue&) {
  filesOf(call).search.close();
}

void file_attributes(Call& call, RValue& result) {
  const int attributes = fileAttributes(pathArg(call, 0));
  // An unreadable file gives -1. Otherwise the result is 1 when any of the asked bits is set, so a
  // folder asked with 16 | 1 gives 1.
  result.setReal(attributes < 0 ? -1 : (attributes & int64Arg(call, 1)) != 0 ? 1 : 0);
}

// A drive letter stands for a file system here: C (the system drive of most games) is the root,
// no letter is the current directory's; any other letter is no drive.
template <bool free>
void disk(Call& call, RValue& result) {
  result.setReal(-1);
  const std::string_view drive = call.argc > 0 ? textArg(call, 0) : std::string_view();
  fs::path where = ".";
  if (!drive.empty()) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0])));
    // Any letter other than C, or the slash, leaves the result at -1. "c:" counts too, because the
    // first character is upper-cased before the test.
    if (letter != 'C' && letter != '/') return;
    where = "/";
  }
  struct statvfs info {};
  if (::statvfs(where.c_str(), &info) != 0) return;
  // f_bavail counts the blocks free to ordinary users and f_blocks the whole size, both in units
  // of f_frsize. So 1000 blocks of 4096 bytes give 4096000.
  const double blocks = static_cast<double>(free ? info.f_bavail : info.f_blocks);
  result.setReal(blocks * static_cast<double>(info.f_frsize));
}

constexpr script::FunctionSpec kFunctions[] = {
    {"file_exists", file_exists, 1},
    {"file_delete", file_delete, 1},
    {"file_rename", file_rename, 2},
    {"file_copy", file_copy, 2},
    {"directory_exists", directory_exists, 1},
    {"directory_create", directory_create, 1},
    {"file_find_first", file_find_first, 2},
    {"file_find_next", file_find_next, 0},
    {"file_find_close", file_find_close, 0},
    {"file_attributes", file_attributes, 2},
    {"disk_free", disk<true>, script::kAnyArgumentCount},
    {"disk_size", disk<false>, script::kAnyArgumentCount},
};

}  // namespace

std::span<const script::FunctionSpec> fileSystemFunctions() {
  return kFunctions;
}

}  // namespace tessaly::files
