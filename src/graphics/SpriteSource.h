#pragma once
#include <cstdint>

#include "format/ImageRecord.h"

namespace tessaly::graphics {

// What drawing needs of a sprite.
struct SpriteView {
  std::int32_t imageCount = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t xoffset = 0;
  std::int32_t yoffset = 0;
};

// The sprites as the graphics see them; the sprite subsystem provides them. Image indices are
// taken modulo the image count (made non-negative).
class SpriteSource {
 public:
  virtual ~SpriteSource() = default;
  virtual const SpriteView* sprite(std::int32_t index) const = 0;  // null when absent
  virtual std::int32_t texture(std::int32_t sprite, std::int64_t image) const = 0;  // -1 without images
  virtual const format::ImageRecord* image(std::int32_t sprite, std::int64_t image) const = 0;
};

}  // namespace tessaly::graphics
