#include "motion/SpriteSave.h"

#include <algorithm>
#include <limits>

#include "graphics/ImageFile.h"
#include "graphics/PngWriter.h"

namespace tessaly::motion {

void saveSpriteImage(const CSprite& sprite, std::int64_t index, const std::string& path) {
  if (index < 0 || index >= sprite.imageCount()) return;
  const Image& image = sprite.images()[static_cast<std::size_t>(index)];
  graphics::saveImageFile(path, image.width, image.height, image.pixels);
}

void saveSpriteStrip(const CSprite& sprite, const std::string& path) {
  if (sprite.imageCount() == 0) return;
  const std::int32_t w = sprite.width(), h = sprite.height();
  if (std::int64_t{w} * sprite.imageCount() > std::numeric_limits<std::int32_t>::max()) return;
  Image strip = blankImage(w * sprite.imageCount(), h);
  for (std::int32_t i = 0; i < sprite.imageCount(); ++i) {
    const Image& image = sprite.images()[static_cast<std::size_t>(i)];
    for (std::int32_t y = 0; y < std::min(h, image.height); ++y)
      for (std::int32_t x = 0; x < std::min(w, image.width); ++x)
        setPixel(strip, w * i + x, y, pixelAt(image, x, y));
  }
  graphics::savePng(path, strip.width, strip.height, strip.pixels);
}

}  // namespace tessaly::motion
