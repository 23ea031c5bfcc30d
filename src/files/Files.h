#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/BinaryFile.h"
#include "files/FileSearch.h"
#include "files/IncludedFiles.h"
#include "files/IniFile.h"
#include "files/TextFile.h"
#include "platform/KeyStore.h"
#include "runtime/SubsystemState.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::files {

inline constexpr int kFileSlots = 32;

// What the run hands to the file subsystem.
struct FilesOptions {
  std::vector<std::string> parameters;  // parameter 0 is the program (or game) path
  std::filesystem::path programDirectory;
  std::filesystem::path keyStoreFolder = platform::KeyStore::defaultFolder();
  bool forceSecure = false;  // secure mode whatever the preference says
};

struct OpenIni {
  std::filesystem::path path;
  IniFile file;
};

// The files, searches, INI file and key store a running game has open.
class Files : public runtime::SubsystemState {
 public:
  explicit Files(FilesOptions options) : options(std::move(options)), keys(this->options.keyStoreFolder) {}

  FilesOptions options;
  std::array<std::optional<BinaryFile>, kFileSlots> binaries;  // id i is slot i - 1
  std::array<TextFile, kFileSlots> texts;
  TextFile legacy;  // the one file of the file_ functions without "text" or "bin"
  FileSearch search;
  std::optional<OpenIni> ini;
  platform::KeyStore keys;
  platform::KeyRoot root = platform::KeyRoot::CurrentUser;
  IncludedFiles included;
};

Files& files(Runtime& rt);
ExportPlaces exportPlaces(Runtime& rt);

// Secure mode by the preference in the key store: on when `Warning` is true and, when the value
// `TessalyRunning` is there, that one too.
bool securePreference(const platform::KeyStore& keys);

// Gives the runtime its file state, reads the secure-mode preference and registers every file,
// INI, key-store, program and included-file function.
void installFiles(Runtime& rt, FilesOptions options);
// Exports the game's included files as their records ask (the "Extracting included files" step).
void ExtractIncludedFiles(Runtime& rt, std::vector<CDataFile> files);
// Writes the open INI file back and forgets it.
void closeIni(Files& files);
// Closes every file, writes the INI file and removes the included files marked for it.
void shutdownFiles(Runtime& rt);

}  // namespace tessaly::files
