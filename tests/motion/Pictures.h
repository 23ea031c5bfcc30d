#pragma once
// Small images for sprite tests, written as pixel words 0xAARRGGBB.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "motion/CSprite.h"

namespace tessaly::motion::testing {

inline constexpr std::uint32_t kClear = 0x00000000;
inline constexpr std::uint32_t kRed = 0xFFFF0000;
inline constexpr std::uint32_t kBlue = 0xFF0000FF;

// Rows of pixel words, top row first.
inline Image picture(std::initializer_list<std::initializer_list<std::uint32_t>> rows) {
  Image image{static_cast<std::int32_t>(rows.begin()->size()), static_cast<std::int32_t>(rows.size()), {}};
  for (const auto& row : rows)
    for (std::uint32_t word : row)
      for (int i = 0; i < 4; ++i) image.pixels.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
  return image;
}

inline Image filled(std::int32_t w, std::int32_t h, std::uint32_t word) {
  Image image{w, h, {}};
  for (std::int32_t i = 0; i < w * h; ++i)
    for (int b = 0; b < 4; ++b) image.pixels.push_back(static_cast<std::uint8_t>(word >> (8 * b)));
  return image;
}

// The mask's bits as rows of '#' and '.', top row first.
template <class Mask>
std::vector<std::string> bitsOf(const Mask& m) {
  std::vector<std::string> rows;
  for (std::int32_t y = 0; y < m.height; ++y) {
    std::string row;
    for (std::int32_t x = 0; x < m.width; ++x) row += m.bit(x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

}  // namespace tessaly::motion::testing
