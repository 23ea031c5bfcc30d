#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/CStream.h"

namespace tessaly::format {

inline constexpr std::int32_t kExtensionPackageVersion = 700;
inline constexpr std::int32_t kExtensionFileVersion = 700;
inline constexpr std::int32_t kExtensionFunctionVersion = 700;
inline constexpr std::int32_t kExtensionConstantVersion = 700;

inline constexpr std::int32_t kExtensionTypeString = 1;
inline constexpr std::int32_t kExtensionTypeReal = 2;
inline constexpr std::int32_t kExtensionCdecl = 12;
inline constexpr std::int32_t kExtensionFileWithoutContents = 3;  // the only kind with no stored bytes
inline constexpr std::size_t kExtensionArgumentSlots = 17;

struct ExtensionFunction {
  std::string name;          // what game code calls
  std::string externalName;  // exported symbol, or the script section name
  std::int32_t callingConvention = kExtensionCdecl;  // 12 cdecl, anything else stdcall
  std::int32_t id = 0;
  std::int32_t argumentCount = 0;  // -1 for any number
  std::array<std::int32_t, kExtensionArgumentSlots> argumentTypes = [] {
    std::array<std::int32_t, kExtensionArgumentSlots> types{};
    types.fill(kExtensionTypeReal);
    return types;
  }();
  std::int32_t resultType = kExtensionTypeReal;

  bool operator==(const ExtensionFunction&) const = default;
};

struct ExtensionConstant {
  std::string name;
  std::string value;  // an expression, defined like a game constant

  bool operator==(const ExtensionConstant&) const = default;
};

struct ExtensionFile {
  std::string fileName;
  std::int32_t kind = 4;  // 1 native library, 2 script file, 3 no stored contents, 4 other file
  std::string initializationFunction;
  std::string finalizationFunction;
  std::vector<ExtensionFunction> functions;
  std::vector<ExtensionConstant> constants;
  base::Bytes contents;  // the file's plain bytes; always empty for kind 3

  bool operator==(const ExtensionFile&) const = default;
};

// An extension package with its files' contents. The contents are stored after the file records in
// one scrambled block; `seed` chooses the scrambling and is kept so a package writes back unchanged.
struct ExtensionPackageRecord {
  std::string name;
  std::string folderName;
  std::vector<ExtensionFile> files;
  std::int32_t seed = 0;

  bool operator==(const ExtensionPackageRecord&) const = default;
};

// Reads from the package's version word on. Function declarations come back normalised: names
// trimmed, an empty external name replaced by the name, more than four arguments all real, a result
// type other than string real. A normal record writes back to the same bytes.
void read(base::CStream& s, ExtensionPackageRecord& record);
// Throws FormatError for a kind-3 file with contents, which the format cannot hold.
void write(base::CStream& s, const ExtensionPackageRecord& record);

}  // namespace tessaly::format
