#pragma once
#include <cstdint>

#include "format/ImageRecord.h"
#include "script/InstanceContext.h"

namespace tessaly::graphics {

// The sprites as the graphics see them; the sprite subsystem provides them. Image indices are
// taken modulo the image count (made non-negative).
class SpriteSource {
 public:
  virtual ~SpriteSource() = default;
  virtual const script::SpriteInfo* sprite(std::int32_t index) const = 0;  // null when absent
  virtual std::int32_t texture(std::int32_t sprite, std::int64_t image) const = 0;  // -1 without images
  virtual const format::ImageRecord* image(std::int32_t sprite, std::int64_t image) const = 0;
  // Gives every sprite image its texture, once the device is there; a source without images of
  // its own has nothing to make.
  virtual void makeTextures() {}
};

}  // namespace tessaly::graphics
