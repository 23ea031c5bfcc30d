#pragma once
#include <cstdint>
#include <vector>

#include "base/CStream.h"
#include "format/ImageRecord.h"

namespace tessaly::format {

inline constexpr std::int32_t kSpriteVersion = 800;
inline constexpr std::int32_t kMaskVersion = 800;

// A collision mask as stored. `bits` runs row by row from the top, each row left to right
// (bit x + y * width), and holds width x height entries when both are positive, else none. A mask
// stored with another version reads as the empty mask, which writes back as a valid empty one.
struct MaskRecord {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t left = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  std::int32_t top = 0;
  std::vector<bool> bits;

  bool operator==(const MaskRecord&) const = default;
};

// `masks` holds one mask per image with separate masks, else one, and none without images; the
// sprite's bounding box is derived from them at run time.
struct SpriteRecord {
  std::int32_t xoffset = 0;
  std::int32_t yoffset = 0;
  std::vector<ImageRecord> images;
  bool separateMasks = false;
  std::vector<MaskRecord> masks;

  bool operator==(const SpriteRecord&) const = default;
};

std::int64_t maskBitCount(const MaskRecord& mask);
std::int64_t maskCount(const SpriteRecord& sprite);

void read(base::CStream& s, MaskRecord& record);
void write(base::CStream& s, const MaskRecord& record);
// Writing throws FormatError when a list disagrees with the counts above.
void read(base::CStream& s, SpriteRecord& record);
void write(base::CStream& s, const SpriteRecord& record);

}  // namespace tessaly::format
