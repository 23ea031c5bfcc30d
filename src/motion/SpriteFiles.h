#pragma once
#include <cstdint>
#include <string>

#include "motion/CSprite.h"

namespace tessaly::motion {

struct PictureOptions {
  std::int32_t imageCount = 1;  // strips side by side; GIF files give their frames instead
  bool removeBackground = false;
  bool smooth = false;
  std::int32_t xorigin = 0;
  std::int32_t yorigin = 0;
};

// Loads a picture file into `sprite` (single precise mask, automatic box); false, leaving the
// sprite as it was, when the file is missing or no picture.
bool loadPictureSprite(CSprite& sprite, const std::string& path, const PictureOptions& options);

inline constexpr std::int32_t kSpriteFileMagic = 1234321;
inline constexpr std::int32_t kSpriteFileVersion = 800;

// Loads a sprite file. False when it cannot be read; a file that is not a sprite file leaves the
// sprite as it was, one whose content is bad leaves it empty.
bool loadSpriteFile(CSprite& sprite, const std::string& path);

}  // namespace tessaly::motion
