/*
 * Builds an uncompressed bitmap file in memory for tests. It writes a 14-byte file header and a
 * 40-byte info header, 54 bytes together, then rows of blue, green and red bytes. Each row is
 * padded with zeros to a multiple of four bytes.
 */
#pragma once
#include <cstdint>
#include <functional>

#include "base/Bytes.h"

// A 24-bit Windows bitmap file of the given size; `colour(x, y)` gives 0xRRGGBB with y = 0 on top.
inline tessaly::base::Bytes bitmapFile(int width, int height,
                                       const std::function<std::uint32_t(int x, int y)>& colour) {
  // Rounds the bytes of a row up to a multiple of 4: width 5 needs 15 bytes and gets 16.
  const int stride = (width * 3 + 3) / 4 * 4;
  const std::uint32_t imageSize = static_cast<std::uint32_t>(stride * height);
  tessaly::base::Bytes out;
  // Both writers emit the low byte first.
  auto u16 = [&](std::uint32_t v) { out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); };
  auto u32 = [&](std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  out.insert(out.end(), {'B', 'M'});
  u32(54 + imageSize);
  u32(0);
  u32(54);
  u32(40);
  u32(static_cast<std::uint32_t>(width));
  u32(static_cast<std::uint32_t>(height));
  u16(1);
  u16(24);
  u32(0);
  u32(imageSize);
  u32(2835);
  u32(2835);
  u32(0);
  u32(0);
  for (int y = height - 1; y >= 0; --y) {  // stored bottom row first
    const std::size_t rowStart = out.size();
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = colour(x, y);
      // Low byte first, so 0xRRGGBB is written as blue, green, red.
      out.insert(out.end(), {std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c >> 16)});
    }
    out.resize(rowStart + static_cast<std::size_t>(stride), 0);
  }
  return out;
}
