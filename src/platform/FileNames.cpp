#include "platform/FileNames.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "base/Cp1252.h"

namespace tessaly::platform {

namespace fs = std::filesystem;

namespace {

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The entry of `folder` whose name equals `part` without regard to case, or an empty path.
fs::path matchInFolder(const fs::path& folder, const fs::path& part) {
  std::error_code ec;
  const std::string wanted = part.string();
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
       it.increment(ec))
    if (sameIgnoringCase(it->path().filename().string(), wanted)) return it->path().filename();
  return {};
}

}  // namespace

fs::path translateFileName(std::string_view gameName) {
  std::string name = base::cp1252ToUtf8(gameName);
  std::replace(name.begin(), name.end(), '\\', '/');
  const fs::path exact(name);
  std::error_code ec;
  if (name.empty() || fs::exists(exact, ec)) return exact;

  // Components are matched while they exist in some case; from the first that exists in none,
  // the rest is kept as given, so a new file in a folder named in another case lands in that
  // folder rather than nowhere.
  fs::path found = exact.is_absolute() ? exact.root_path() : fs::path();
  bool matching = true;
  for (const fs::path& part : exact.relative_path()) {
    if (part.empty()) continue;  // a trailing separator
    const fs::path direct = found / part;
    if (!matching || part == "." || part == ".." || fs::exists(direct, ec)) {
      found = direct;
      continue;
    }
    const fs::path match = matchInFolder(found, part);
    matching = !match.empty();
    found /= matching ? match : part;
  }
  return found;
}

bool namesAFolder(std::string_view gameName) {
  return gameName.find_first_of("\\/") != std::string_view::npos;
}

}  // namespace tessaly::platform
