#pragma once
#include <cstdint>

#include "base/CStream.h"

namespace tessaly::format {

inline constexpr std::int32_t kImageVersion = 800;

// A 32-bit image as stored in sprite and background records: `pixels` holds width x height words,
// top row first, each as the bytes blue, green, red, alpha. It is empty unless width x height > 0.
struct ImageRecord {
  std::int32_t width = 0;
  std::int32_t height = 0;
  base::Bytes pixels;

  bool operator==(const ImageRecord&) const = default;
};

// The number of pixels the record stores: width x height when that is positive, else none.
std::int64_t pixelCount(const ImageRecord& image);

// Reading keeps the first width x height x 4 bytes of the pixel block and drops any beyond them.
void read(base::CStream& s, ImageRecord& record);
// Throws FormatError when `pixels` does not hold exactly pixelCount() x 4 bytes.
void write(base::CStream& s, const ImageRecord& record);

}  // namespace tessaly::format
