/*
 * Prepares a picture to become a sprite or background through three in-place passes over a
 * TBitmap32, each scanning row by row. The background key comes from the bottom-left pixel.
 * Smoothing and colour bleeding act only around pixels whose alpha is 0, so they change nothing in
 * a picture with no transparent pixels.
 */
#include "graphics/PictureCleanup.h"

#include <utility>

namespace tessaly::graphics {

namespace {

bool inside(const TBitmap32& image, std::int32_t x, std::int32_t y) {
  return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

}  // namespace

void removeBackground(TBitmap32& image) {
  if (image.width <= 0 || image.height <= 0) return;
  // The comparison ignores alpha, so pixels already transparent in the key colour match too.
  const std::uint32_t key = colourOf(pixel(image, 0, image.height - 1));
  for (std::int32_t y = 0; y < image.height; ++y)
    for (std::int32_t x = 0; x < image.width; ++x)
      if (colourOf(pixel(image, x, y)) == key) setPixel(image, x, y, key);
}

void smoothEdges(TBitmap32& image) {
  for (std::int32_t y = 0; y < image.height; ++y)
    for (std::int32_t x = 0; x < image.width; ++x) {
      if (alphaOf(pixel(image, x, y)) != 0) continue;
      for (std::int32_t ny = y - 1; ny <= y + 1; ++ny)
        for (std::int32_t nx = x - 1; nx <= x + 1; ++nx) {
          const std::uint32_t word = pixel(image, nx, ny);
          // The neighbour is read before the bounds check, but it is written only when inside.
          // Because its alpha is at least 32, subtracting 32 << 24 lowers only the alpha byte. A
          // pixel brought to 0 this way counts as transparent at later scan positions.
          if (inside(image, nx, ny) && alphaOf(word) >= 32) setPixel(image, nx, ny, word - (32u << 24));
        }
    }
}

void bleedColours(TBitmap32& image) {
  for (std::int32_t y = 0; y < image.height; ++y)
    for (std::int32_t x = 0; x < image.width; ++x) {
      if (alphaOf(pixel(image, x, y)) != 0) continue;
      // pixel() is transparent black outside, so neighbours beyond the edge never count.
      for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
        if (const std::uint32_t word = pixel(image, nx, ny); alphaOf(word) != 0) {
          setPixel(image, x, y, colourOf(word));
          break;
        }
    }
}

void cleanUpPicture(TBitmap32& image, bool removeBack, bool smooth) {
  if (removeBack) removeBackground(image);
  if (smooth) smoothEdges(image);
  // Bleeding runs after smoothing, so smoothed pixels that are still visible can lend their
  // colour. It runs only when a background was removed.
  if (removeBack) bleedColours(image);
}

}  // namespace tessaly::graphics
