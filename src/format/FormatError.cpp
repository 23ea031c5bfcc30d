/*
 * Checks version words and counts while reading and throws FormatError naming the record, the
 * values found and the byte offset.
 */
#include "format/FormatError.h"

namespace tessaly::format {

void expectVersion(base::CStream& s, std::int32_t expected, const char* record) {
  // Taken before the read so the message points at the version word itself.
  const std::size_t at = s.position();
  const std::int32_t version = s.ReadInteger();
  if (version != expected)
    throw FormatError(std::string(record) + " has version " + std::to_string(version) + ", expected " +
                      std::to_string(expected) + " (byte " + std::to_string(at) + ")");
}

void checkCount(std::int64_t count, std::int32_t maxCount, const char* what, std::size_t at) {
  if (count > maxCount)
    throw FormatError(std::string(what) + " count " + std::to_string(count) + " is above " +
                      std::to_string(maxCount) + " (byte " + std::to_string(at) + ")");
}

}  // namespace tessaly::format
