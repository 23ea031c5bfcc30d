#pragma once
#include <stdexcept>
#include <string>

#include "base/CStream.h"

namespace tessaly::format {

// A record or chunk whose version is not the one this runner reads. Unlike a StreamError (the data
// ends early or does not inflate) this is reported as "Error in resource data".
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a version word and throws FormatError naming the record when it is not `expected`.
void expectVersion(base::CStream& s, std::int32_t expected, const char* record);
// Throws FormatError naming `what` when `count` (stored at byte `at`) is above `maxCount`.
void checkCount(std::int64_t count, std::int32_t maxCount, const char* what, std::size_t at);

}  // namespace tessaly::format
