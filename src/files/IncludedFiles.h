#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "format/IncludedFileRecord.h"

namespace tessaly::files {

// A file the game carries: its record, whose data is dropped once exported when asked to.
using CDataFile = format::IncludedFileRecord;

// Where included files go: the temporary folder for kind 1, the working directory for kind 2.
struct ExportPlaces {
  std::filesystem::path tempFolder;
  bool secure = false;
};

// Reports secure mode's refusals; every other failure is silent.
using ReportFn = std::function<void(std::string_view message)>;

class IncludedFiles {
 public:
  void load(std::vector<CDataFile> files) {
    files_ = std::move(files);
    written_.assign(files_.size(), false);
  }
  // The first file whose name equals `name` exactly, or -1.
  std::int32_t find(std::string_view name) const;
  CDataFile* get(std::int32_t index);
  std::size_t count() const { return files_.size(); }

  bool Export(CDataFile& file, const ExportPlaces& places, const ReportFn& report);
  // Writes the data to `path` (replacing what is there); false when there is no data or it failed.
  static bool ExportTo(CDataFile& file, const std::filesystem::path& path);
  static void Discard(CDataFile& file);

  void ExportAllAtStart(const ExportPlaces& places, const ReportFn& report);
  // Removes only what an export of this run wrote: a file that was there before is the player's.
  void RemoveAllAtEnd(const ExportPlaces& places);

 private:
  std::vector<CDataFile> files_;
  std::vector<bool> written_;  // by table index
};

}  // namespace tessaly::files
