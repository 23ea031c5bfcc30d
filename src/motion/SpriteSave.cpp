/*
 * Writes a sprite's images to files through the graphics image helpers: a single image by
 * saveImage, and a strip composed in a fresh image and written as PNG.
 */
#include "motion/SpriteSave.h"

#include <algorithm>
#include <limits>

#include "graphics/ImageFiles.h"
#include "graphics/PngWriter.h"

namespace tessaly::motion {

void saveSpriteImage(const CSprite& sprite, std::int64_t index, const std::string& path) {
  if (index < 0 || index >= sprite.imageCount()) return;
  graphics::saveImage(sprite.images()[static_cast<std::size_t>(index)], path);
}

void saveSpriteStrip(const CSprite& sprite, const std::string& path) {
  if (sprite.imageCount() == 0) return;
  const std::int32_t w = sprite.width(), h = sprite.height();
  // The strip width is computed in 64 bits first; a width that does not fit in int32 writes
  // nothing.
  if (std::int64_t{w} * sprite.imageCount() > std::numeric_limits<std::int32_t>::max()) return;
  Image strip = graphics::createImage(w * sprite.imageCount(), h);
  for (std::int32_t i = 0; i < sprite.imageCount(); ++i)
    graphics::drawImage(strip, w * i, 0, sprite.images()[static_cast<std::size_t>(i)]);
  graphics::savePng(path, strip.width, strip.height, strip.pixels);
}

}  // namespace tessaly::motion
