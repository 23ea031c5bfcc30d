/*
 * Builds a sprite's collision masks by loading its images into a runtime sprite, letting that
 * sprite build them, and converting each resulting mask to a file record.
 */
#include "builder/SpriteMasks.h"

#include "motion/CSprite.h"

namespace tessaly::builder {

std::vector<format::MaskRecord> buildMasks(const std::vector<format::ImageRecord>& images, bool separate,
                                           const MaskSettings& settings) {
  motion::CSprite sprite;
  sprite.setImages(images);
  sprite.BuildMasks(separate, settings);
  std::vector<format::MaskRecord> masks;
  for (const motion::TMask& mask : sprite.masks()) masks.push_back(motion::maskToRecord(mask));
  return masks;
}

}  // namespace tessaly::builder
