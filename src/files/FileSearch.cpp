/*
 * Lists a folder's entries for a wildcard mask and hands them out one at a time in
 * case-insensitive name order. Each entry is judged by attributes built from its status and write
 * access. first splits the mask into a folder and a pattern, gathers every matching name into
 * names_, and returns the first one. next walks names_ with at_ and returns an empty string once
 * the names run out. Names are converted between the game's CP1252 text and UTF-8 where they meet
 * the file system.
 */
#include "files/FileSearch.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "base/Cp1252.h"
#include "platform/FileNames.h"

namespace tessaly::files {

namespace fs = std::filesystem;

namespace {

constexpr int kReadOnly = 1, kHidden = 2, kSystem = 4, kVolume = 8, kDirectory = 16, kArchive = 32;

char lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool matchFrom(std::string_view p, std::string_view n) {
  while (!p.empty()) {
    if (p.front() == '*') {
      p.remove_prefix(1);
      if (p.empty()) return true;
      // A star tries every split of the rest of the name, including the empty rest at i ==
      // n.size(), so "a*" matches "a".
      for (std::size_t i = 0; i <= n.size(); ++i)
        if (matchFrom(p, n.substr(i))) return true;
      return false;
    }
    if (n.empty() || (p.front() != '?' && lower(p.front()) != lower(n.front()))) return false;
    p.remove_prefix(1);
    n.remove_prefix(1);
  }
  return n.empty();
}

}  // namespace

int fileAttributes(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return -1;
  int attributes = 0;
  const std::string name = path.filename().string();
  if (fs::is_directory(status))
    attributes |= kDirectory;
  else if (fs::is_regular_file(status))
    attributes |= kArchive;
  else
    attributes |= kSystem;
  if (!name.empty() && name[0] == '.' && name != "." && name != "..") attributes |= kHidden;
  // access() decides read-only from the running process's own write permission on the path.
  if (::access(path.c_str(), W_OK) != 0) attributes |= kReadOnly;
  return attributes;
}

bool wildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") pattern = "*";
  // Collapsed runs of stars keep the backtracking linear in practice.
  std::string p;
  for (const char c : pattern)
    if (c != '*' || p.empty() || p.back() != '*') p += c;
  return matchFrom(p, name);
}

std::string FileSearch::first(std::string_view mask, int attributes) {
  close();
  const std::string text(mask);
  const std::size_t cut = text.find_last_of("\\/:");
  const std::string folderName = cut == std::string::npos ? "" : text.substr(0, cut + 1);
  const std::string pattern = base::cp1252ToUtf8(cut == std::string::npos ? text : text.substr(cut + 1));
  const fs::path folder = folderName.empty() ? fs::path(".") : platform::translateFileName(folderName);
  // Hidden, system, volume and folder entries are left out unless their bit is asked for. Asking
  // with 16 alone still drops a hidden folder, because kHidden stays excluded.
  const int excluded = (kHidden | kSystem | kVolume | kDirectory) & ~attributes;

  std::vector<std::string> found;
  // "." and ".." are added by hand because directory iteration never yields them.
  if (attributes & kDirectory) found = {".", ".."};
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    found.push_back(it->path().filename().string());
  for (const std::string& name : found) {
    const int a = fileAttributes(folder / name);
    if (a >= 0 && !(a & excluded) && wildcardMatch(pattern, name)) names_.push_back(base::utf8ToCp1252(name));
  }
  std::sort(names_.begin(), names_.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return lower(x) < lower(y); });
  });
  return next();
}

std::string FileSearch::next() {
  return at_ < names_.size() ? names_[at_++] : std::string();
}

void FileSearch::close() {
  names_.clear();
  at_ = 0;
}

}  // namespace tessaly::files
