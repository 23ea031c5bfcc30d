#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly::files {

// The fa_ bits of a file here: a folder, hidden (a name starting with a dot), read-only (no write
// permission), system (neither a regular file nor a folder), archive (every regular file, as
// Windows marks files it has written). -1 when the file cannot be read.
int fileAttributes(const std::filesystem::path& path);

// `*` and `?` without regard to case; "*.*" matches names without a dot too.
bool wildcardMatch(std::string_view pattern, std::string_view name);

// The one file search of a game: the names are taken when it starts, in name order, and handed
// out one by one.
class FileSearch {
 public:
  // Ends any running search. Entries with hidden, system or folder attributes are found only
  // when those are asked for; other files always.
  std::string first(std::string_view mask, int attributes);
  std::string next();
  void close();

 private:
  std::vector<std::string> names_;
  std::size_t at_ = 0;
};

}  // namespace tessaly::files
