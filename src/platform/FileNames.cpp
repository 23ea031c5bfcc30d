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

}  // namespace

fs::path translateFileName(std::string_view gameName) {
  std::string name = base::cp1252ToUtf8(gameName);
  std::replace(name.begin(), name.end(), '\\', '/');
  const fs::path exact(name);
  std::error_code ec;
  if (name.empty() || fs::exists(exact, ec)) return exact;

  fs::path found = exact.is_absolute() ? exact.root_path() : fs::path();
  for (const fs::path& part : exact.relative_path()) {
    const fs::path direct = found / part;
    if (fs::exists(direct, ec) || part == "." || part == "..") {
      found = direct;
      continue;
    }
    const fs::path folder = found.empty() ? fs::path(".") : found;
    fs::path match;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (sameIgnoringCase(it->path().filename().string(), part.string())) {
        match = it->path().filename();
        break;
      }
    if (match.empty()) return exact;  // no such file in any case: the caller reports it as missing
    found /= match;
  }
  return found;
}

}  // namespace tessaly::platform
