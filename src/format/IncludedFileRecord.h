#pragma once
#include <cstdint>
#include <string>

#include "base/Bytes.h"
#include "base/CStream.h"

namespace tessaly::format {

inline constexpr std::int32_t kIncludedFileRecordVersion = 800;

// A file the game carries inside the game file.
struct IncludedFileRecord {
  std::string fileName;
  std::string sourcePath;  // where the editor took it from
  bool hasData = false;
  std::int32_t size = 0;
  bool stored = false;  // the data travels in the record only when hasData and stored are both set
  base::Bytes data;
  std::int32_t exportKind = 2;  // 0 none, 1 temporary folder, 2 working folder, 3 the folder below
  std::string exportFolder;
  bool overwrite = false;
  bool freeAfterExport = true;
  bool removeAtEnd = true;

  bool operator==(const IncludedFileRecord&) const = default;
};

// From the version word on; another version throws format::FormatError.
void read(base::CStream& s, IncludedFileRecord& record);
void write(base::CStream& s, const IncludedFileRecord& record);

}  // namespace tessaly::format
