#pragma once
#include <cstdint>
#include <string>

#include "motion/CSprite.h"

namespace tessaly::motion {

// Writes one image as PNG when the name ends in ".png" (any case), else as a Windows bitmap;
// nothing for an image index outside the sprite. Write errors are not reported.
void saveSpriteImage(const CSprite& sprite, std::int64_t index, const std::string& path);
// Writes all images side by side as one PNG, whatever the extension; nothing without images.
void saveSpriteStrip(const CSprite& sprite, const std::string& path);

}  // namespace tessaly::motion
