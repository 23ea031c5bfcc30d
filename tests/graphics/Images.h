/*
 * imageOf and rowsOf convert between nested pixel rows and TBitmap32, so tests can compare whole
 * images with == and print the differences.
 */
#pragma once
// Small images written as rows of pixel words 0xAARRGGBB, top row first.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "graphics/TBitmap32.h"

namespace tessaly::graphics::testing {

using Rows = std::vector<std::vector<std::uint32_t>>;

// rows.at(0) throws std::out_of_range on an empty list. Every row must be at least as long as the
// first, which sets the width.
inline TBitmap32 imageOf(const Rows& rows) {
  TBitmap32 image =
      createImage(static_cast<std::int32_t>(rows.at(0).size()), static_cast<std::int32_t>(rows.size()));
  for (std::int32_t y = 0; y < image.height; ++y)
    for (std::int32_t x = 0; x < image.width; ++x) setPixel(image, x, y, rows[y][x]);
  return image;
}

inline Rows rowsOf(const TBitmap32& image) {
  Rows rows(static_cast<std::size_t>(image.height),
            std::vector<std::uint32_t>(static_cast<std::size_t>(image.width)));
  for (std::int32_t y = 0; y < image.height; ++y)
    for (std::int32_t x = 0; x < image.width; ++x) rows[y][x] = pixel(image, x, y);
  return rows;
}

}  // namespace tessaly::graphics::testing
