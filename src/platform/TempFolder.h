#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "platform/MessageBox.h"

namespace tessaly::platform {

// Where the temporary folder is looked for; tests point every place into a scratch folder.
struct TempFolderOptions {
  // Holds the optional "tempdir.txt" whose first line names the base folder.
  std::filesystem::path executableFolder;
  // Reads an environment variable; null when it is not set.
  std::function<const char*(const char* name)> environment;
  // The fixed fallback after the chosen base and the last resort.
  std::filesystem::path systemFolder = "/tmp";
  std::filesystem::path currentFolder;
  std::uint32_t seed = 0;

  // This process: the executable's folder, the real environment, the clock as seed.
  static TempFolderOptions forThisProcess();
};

// The process's temporary folder: created on construction (a failure is reported and the path
// then names a folder that does not exist), removed with its whole contents on destruction.
class TempFolder {
 public:
  TempFolder(const TempFolderOptions& options, MessageBox& messages);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // No trailing separator.
  const std::string& path() const { return path_; }
  bool created() const { return created_; }

  // A file name inside the folder that does not exist yet: folder + "/a" + 0..99999 + suffix.
  std::string UniqueTempFileName(std::string_view suffix);

 private:
  int draw();
  bool createIn(const std::string& base);
  void removeTree(const std::filesystem::path& folder) const;

  std::mt19937 random_;
  std::string path_;
  bool created_ = false;
};

}  // namespace tessaly::platform
