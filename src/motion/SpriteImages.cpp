/*
 * Provides the pixel operations on 32-bit images, stored as four bytes per pixel, row after row.
 * pixelAt and setPixel are the only accessors, and both clip to the image. The larger operations
 * therefore read neighbours outside the image freely, getting 0, and write without their own
 * bounds checks. prepareImage chains background removal, edge smoothing and colour filling in a
 * fixed order.
 */
#include "motion/SpriteImages.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tessaly::motion {

namespace {

constexpr std::uint32_t alphaOf(std::uint32_t word) {
  return word >> 24;
}
constexpr std::uint32_t colourOf(std::uint32_t word) {
  return word & 0xFFFFFFu;
}
constexpr std::uint32_t brightnessOf(std::uint32_t word) {
  // The sum ranges from 0 to 765 (3 x 255), which is the divisor alphaFromBrightness uses.
  return (word & 0xFF) + ((word >> 8) & 0xFF) + ((word >> 16) & 0xFF);
}

bool inside(const Image& image, std::int32_t x, std::int32_t y) {
  return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

std::size_t offsetOf(const Image& image, std::int32_t x, std::int32_t y) {
  // Row-major, 4 bytes per pixel. For example, (2, 1) in a 5-wide image starts at byte (1*5 + 2)*4
  // = 28. The cast to size_t comes before the multiplication so large images do not overflow int.
  return (static_cast<std::size_t>(y) * image.width + x) * 4;
}

}  // namespace

Image blankImage(std::int32_t w, std::int32_t h) {
  if (w <= 0 || h <= 0) return {};
  Image image{w, h, {}};
  image.pixels.assign(static_cast<std::size_t>(w) * h * 4, 0);
  return image;
}

bool isWellFormed(const Image& image) {
  return image.width >= 0 && image.height >= 0 &&
         image.pixels.size() ==
             static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

Image checkedImage(Image image) {
  return isWellFormed(image) ? std::move(image) : Image{};
}

std::uint32_t pixelAt(const Image& image, std::int32_t x, std::int32_t y) {
  if (!inside(image, x, y)) return 0;
  const std::uint8_t* p = &image.pixels[offsetOf(image, x, y)];
  // p[3] is widened to 32 bits before the shift by 24, since a uint8_t would be promoted to int,
  // and 255 << 24 does not fit in int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
}

void setPixel(Image& image, std::int32_t x, std::int32_t y, std::uint32_t word) {
  if (!inside(image, x, y)) return;
  std::uint8_t* p = &image.pixels[offsetOf(image, x, y)];
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(word >> (8 * i));
}

Image cropImage(const Image& source, std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h) {
  Image piece = blankImage(w, h);
  // Reads past the source's edge give 0, so clipped parts of the piece stay transparent black.
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < w; ++x) setPixel(piece, x, y, pixelAt(source, sx + x, sy + y));
  return piece;
}

void removeBackground(Image& image) {
  if (image.width <= 0 || image.height <= 0) return;
  // The key has no alpha bits, so writing it back keeps the colour and sets alpha to 0. For
  // example, 0xFF00FF00 with key 0x00FF00 becomes 0x0000FF00.
  const std::uint32_t key = colourOf(pixelAt(image, 0, image.height - 1));
  for (std::int32_t y = 0; y < image.height; ++y)
    for (std::int32_t x = 0; x < image.width; ++x)
      if (colourOf(pixelAt(image, x, y)) == key) setPixel(image, x, y, key);
}

void smoothEdges(Image& image) {
  for (std::int32_t y = 0; y < image.height; ++y)
    for (std::int32_t x = 0; x < image.width; ++x) {
      if (alphaOf(pixelAt(image, x, y)) != 0) continue;
      for (std::int32_t ny = y - 1; ny <= y + 1; ++ny)
        for (std::int32_t nx = x - 1; nx <= x + 1; ++nx) {
          const std::uint32_t word = pixelAt(image, nx, ny);
          // Subtracting 32 << 24 only lowers alpha, with no borrow into red, because alpha is at
          // least 32. For example, alpha 40 becomes 8, while a pixel at exactly 32 reaches 0 and
          // then acts as transparent itself when the scan reaches it.
          if (inside(image, nx, ny) && alphaOf(word) >= 32) setPixel(image, nx, ny, word - (32u << 24));
        }
    }
}

void fillTransparentColour(Image& image) {
  const auto visible = [&image](std::int32_t x, std::int32_t y) {
    return inside(image, x, y) && alphaOf(pixelAt(image, x, y)) > 0;
  };
  for (std::int32_t y = 0; y < image.height; ++y)
    for (std::int32_t x = 0; x < image.width; ++x) {
      if (alphaOf(pixelAt(image, x, y)) != 0) continue;
      // Neighbours are tried left, right, up, then down, and the first visible one wins. Only its
      // colour is taken, so the pixel keeps alpha 0 and never becomes a source for later pixels.
      for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
        if (visible(nx, ny)) {
          setPixel(image, x, y, colourOf(pixelAt(image, nx, ny)));
          break;
        }
    }
}

void prepareImage(Image& image, bool removeBack, bool smooth) {
  // Removal comes first so the new transparent background drives smoothing, and filling comes last
  // so pixels made transparent by smoothing are coloured too.
  if (removeBack) removeBackground(image);
  if (smooth) smoothEdges(image);
  if (removeBack) fillTransparentColour(image);
}

void scaleImage(Image& image, std::int32_t w, std::int32_t h) {
  if (w <= 0 || h <= 0 || (w == image.width && h == image.height)) return;
  const Image old = std::move(image);
  image = blankImage(w, h);
  // The source pixel is floor(x / fx). For example, scaling 4 wide to 6 gives fx = 1.5, so x = 5
  // reads source column floor(3.33) = 3.
  const double fx = static_cast<double>(w) / old.width, fy = static_cast<double>(h) / old.height;
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < w; ++x) {
      const std::uint32_t word = pixelAt(old, static_cast<std::int32_t>(std::floor(x / fx)),
                                         static_cast<std::int32_t>(std::floor(y / fy)));
      setPixel(image, x, y, alphaOf(word) != 0 ? word : 0);
    }
}

void alphaFromBrightness(Image& image, const Image& other) {
  const std::int32_t w = std::min(image.width, other.width), h = std::min(image.height, other.height);
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < w; ++x) {
      const std::uint32_t word = pixelAt(image, x, y);
      // For example, alpha 200 and brightness 382 give 200*382/765 = 99, since the division
      // truncates. The largest product, 255*765, fits easily in 32 bits.
      const std::uint32_t alpha = alphaOf(word) * brightnessOf(pixelAt(other, x, y)) / 765;
      setPixel(image, x, y, colourOf(word) | (alpha << 24));
    }
}

}  // namespace tessaly::motion
