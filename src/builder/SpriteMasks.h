#pragma once
#include <vector>

#include "format/SpriteRecord.h"
#include "motion/TMask.h"

namespace tessaly::builder {

// How the collision masks of a sprite are made from its images; the game file keeps only the
// masks, so these settings live in the project. The runner builds masks at run time the same way.
using MaskSettings = motion::MaskSettings;

// One mask per image with separate masks, else one mask merged from all images; none without images.
std::vector<format::MaskRecord> buildMasks(const std::vector<format::ImageRecord>& images, bool separate,
                                           const MaskSettings& settings);

}  // namespace tessaly::builder
