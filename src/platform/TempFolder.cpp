#include "platform/TempFolder.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/ExecutablePath.h"

namespace tessaly::platform {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFailedMessage =
    "Failed to create temp dir. This can cause serious problems with sounds, etc.";
// Longer values do not fit the buffer the variable was read into and count as unset.
constexpr std::size_t kMaxEnvironmentValue = 255;
// Names are drawn until a free one turns up; a base full of them must not hang the start.
constexpr int kMaxDraws = 1000000;

bool entryExists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

std::optional<std::string> firstLine(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::string chooseBase(const TempFolderOptions& options) {
  if (auto line = firstLine(options.executableFolder / "tempdir.txt")) return *line;
  if (options.environment) {
    for (const char* name : {"TMPDIR", "temp", "tmp"}) {
      const char* value = options.environment(name);
      if (value && *value && std::strlen(value) <= kMaxEnvironmentValue) return value;
    }
  }
  return options.systemFolder.string();
}

}  // namespace

TempFolderOptions TempFolderOptions::forThisProcess() {
  TempFolderOptions options;
  options.executableFolder = executablePath().parent_path();
  options.environment = [](const char* name) -> const char* { return std::getenv(name); };
  std::error_code ec;
  options.currentFolder = fs::current_path(ec);
  options.seed = static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
  return options;
}

TempFolder::TempFolder(const TempFolderOptions& options, MessageBox& messages) : random_(options.seed) {
  for (const std::string& base :
       {chooseBase(options), options.systemFolder.string(), options.currentFolder.string()}) {
    if (createIn(base)) return;
  }
  messages.showMessage(kFailedMessage);
}

TempFolder::~TempFolder() {
  // A folder we did not make (creation failed and someone else made it since) is not ours to empty.
  if (created_) removeTree(path_);
}

int TempFolder::draw() {
  return std::uniform_int_distribution<int>(0, 99999)(random_);
}

bool TempFolder::createIn(const std::string& base) {
  for (int i = 0; i < kMaxDraws; ++i) {
    path_ = base + "/qx_ttt_" + std::to_string(draw());
    if (!entryExists(path_)) break;
  }
  std::error_code ec;
  fs::create_directories(path_, ec);
  created_ = !ec && fs::is_directory(fs::symlink_status(path_, ec));
  return created_;
}

std::string TempFolder::UniqueTempFileName(std::string_view suffix) {
  std::string name;
  do {
    name = path_ + "/a" + std::to_string(draw());
    name += suffix;
  } while (entryExists(name));
  return name;
}

void TempFolder::removeTree(const fs::path& folder) const {
  std::error_code ec;
  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
  // Files go only when the folder lies inside ours: a guard that keeps the walk from ever deleting
  // elsewhere. Links are removed as links, never followed.
  const bool inside = folder.string().starts_with(path_);
  for (const fs::directory_entry& entry : entries) {
    if (entry.symlink_status(ec).type() == fs::file_type::directory)
      removeTree(entry.path());
    else if (inside)
      fs::remove(entry.path(), ec);
  }
  fs::remove(folder, ec);
}

}  // namespace tessaly::platform
