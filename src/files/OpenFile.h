#pragma once
#include <cstdio>
#include <filesystem>
#include <memory>

namespace tessaly::files {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
// A buffered stream: reads and writes go through the C library's buffer, not a call per byte.
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// How an open asks for the file.
enum class OpenMode {
  Read,          // must exist
  ReadOrCreate,  // created empty when missing
  Write,         // created when missing, kept as it is, written from the start
  ReadWrite,     // created when missing
  Truncate,      // created or emptied
  Append,        // created when missing, written at the end
};

// Opens through open(2) so that "create when missing" never empties an existing file.
FileHandle openFile(const std::filesystem::path& path, OpenMode mode);

}  // namespace tessaly::files
