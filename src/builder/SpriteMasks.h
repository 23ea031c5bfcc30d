#pragma once
#include <cstdint>
#include <vector>

#include "format/SpriteRecord.h"

namespace tessaly::builder {

// How the collision masks of a sprite are made from its images; the game file keeps only the
// masks, so these settings live in the project.
struct MaskSettings {
  std::int32_t shape = 0;     // 0 precise, 1 rectangle, 2 ellipse, 3 diamond
  std::int32_t boxMode = 0;   // 0 automatic, 1 full image, 2 manual
  std::int32_t left = 0;      // the manual box
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  std::int32_t tolerance = 0;  // a pixel counts when its alpha is greater

  bool operator==(const MaskSettings&) const = default;
};

// One mask per image with separate masks, else one mask merged from all images; none without images.
std::vector<format::MaskRecord> buildMasks(const std::vector<format::ImageRecord>& images, bool separate,
                                           const MaskSettings& settings);

}  // namespace tessaly::builder
