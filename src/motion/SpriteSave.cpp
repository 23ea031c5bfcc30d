#include "motion/SpriteSave.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>

#include "graphics/BitmapWriter.h"
#include "graphics/PngWriter.h"

namespace tessaly::motion {

namespace {

bool isPngName(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".png";
}

}  // namespace

void saveSpriteImage(const CSprite& sprite, std::int64_t index, const std::string& path) {
  if (index < 0 || index >= sprite.imageCount()) return;
  const Image& image = sprite.images()[static_cast<std::size_t>(index)];
  if (isPngName(path))
    graphics::savePng(path, image.width, image.height, image.pixels);
  else
    graphics::saveBitmap32(path, image.width, image.height, image.pixels);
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
