/*
 * Holds the table of files the game carries and writes them out. Export picks a target from the
 * file's export kind and writes only when the target is missing or overwrite is set; a successful
 * write marks that table slot. RemoveAllAtEnd later deletes only marked files that ask to be
 * removed. Secure mode refuses folder-naming file names and the given-folder kind in both paths.
 * Discard drops a file's data, after which every export of that file returns false.
 */
#include "files/IncludedFiles.h"

#include <string_view>

#include "base/Cp1252.h"
#include "files/OpenFile.h"
#include "platform/FileNames.h"

namespace tessaly::files {

namespace fs = std::filesystem;

namespace {

// Export kinds stored in each record. Any other value makes Export return false and makes
// RemoveAllAtEnd skip the file.
constexpr std::int32_t kNoExport = 0, kTempFolder = 1, kWorkingDirectory = 2, kGivenFolder = 3;

// The folder is converted to CP1252 and joined to the name with a backslash, so the path is
// composed in Windows form before translateFileName maps it to a local path.
fs::path inFolder(const fs::path& folder, const std::string& name) {
  return platform::translateFileName(base::utf8ToCp1252(folder.string()) + "\\" + name);
}

bool writeData(const fs::path& path, const base::Bytes& data) {
  const FileHandle out = openFile(path, OpenMode::Truncate);
  if (!out) return false;
  const bool written = std::fwrite(data.data(), 1, data.size(), out.get()) == data.size();
  // The flush checks that the buffered bytes reached the file. A short write still returns false
  // even when the flush succeeds.
  return std::fflush(out.get()) == 0 && written;
}

}  // namespace

std::int32_t IncludedFiles::find(std::string_view name) const {
  for (std::size_t i = 0; i < files_.size(); ++i)
    if (files_[i].fileName == name) return static_cast<std::int32_t>(i);
  return -1;
}

CDataFile* IncludedFiles::get(std::int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < files_.size()
             ? &files_[static_cast<std::size_t>(index)]
             : nullptr;
}

bool IncludedFiles::Export(CDataFile& file, const ExportPlaces& places, const ReportFn& report) {
  if (!file.hasData) return false;
  // Kind 0 counts as success without writing anything or marking the slot, and any freeAfterExport
  // request is not acted on.
  if (file.exportKind == kNoExport) return true;
  if (places.secure && platform::namesAFolder(file.fileName)) {
    report("In secure mode you cannot export a data file to " + file.fileName);
    return false;
  }
  fs::path target;
  std::error_code ec;
  switch (file.exportKind) {
    case kTempFolder:
      target = inFolder(places.tempFolder, file.fileName);
      break;
    case kWorkingDirectory:
      target = platform::translateFileName(file.fileName);
      break;
    case kGivenFolder: {
      if (places.secure) {
        report("In secure mode you cannot export a data file to an indicated directory.");
        return false;
      }
      const fs::path folder = platform::translateFileName(file.exportFolder);
      // Errors from creating the folder land in ec and are ignored here; only the later write
      // decides the result.
      fs::create_directories(folder, ec);
      target = inFolder(folder, file.fileName);
      break;
    }
    default:
      return false;
  }
  // An existing target without overwrite is left alone and gives false. An error from exists()
  // counts as a missing target.
  const bool written = (!fs::exists(target, ec) || file.overwrite) && writeData(target, file.data);
  // Only a record that lives inside files_ has a slot to mark. A CDataFile from anywhere else can
  // be written but is never removed at the end.
  if (written && &file >= files_.data() && &file < files_.data() + files_.size())
    written_[static_cast<std::size_t>(&file - files_.data())] = true;
  // The data is dropped even when the write failed or was skipped.
  if (file.freeAfterExport) Discard(file);
  return written;
}

void IncludedFiles::ExportAllAtStart(const ExportPlaces& places, const ReportFn& report) {
  for (CDataFile& file : files_) Export(file, places, report);
}

bool IncludedFiles::ExportTo(CDataFile& file, const fs::path& path) {
  return file.hasData && writeData(path, file.data);
}

void IncludedFiles::Discard(CDataFile& file) {
  if (!file.hasData) return;
  file.data = {};
  file.hasData = false;
}

void IncludedFiles::RemoveAllAtEnd(const ExportPlaces& places) {
  std::error_code ec;
  for (std::size_t i = 0; i < files_.size(); ++i) {
    const CDataFile& file = files_[i];
    // Skips files this run did not write, files not marked for removal, and, in secure mode, names
    // that name a folder, matching Export's refusal.
    if (!written_[i] || !file.removeAtEnd || (places.secure && platform::namesAFolder(file.fileName)))
      continue;
    switch (file.exportKind) {
      case kTempFolder:
        fs::remove(inFolder(places.tempFolder, file.fileName), ec);
        break;
      case kWorkingDirectory:
        fs::remove(platform::translateFileName(file.fileName), ec);
        break;
      case kGivenFolder:
        if (!places.secure)
          fs::remove(inFolder(platform::translateFileName(file.exportFolder), file.fileName), ec);
        break;
      default:
        break;
    }
  }
}

}  // namespace tessaly::files
