#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace tessaly::base {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// Pixel words 0xAARRGGBB seen as the bytes blue, green, red, alpha (the host is little-endian).
inline ByteView pixelBytes(std::span<const std::uint32_t> words) {
  return {reinterpret_cast<const std::uint8_t*>(words.data()), words.size_bytes()};
}

}  // namespace tessaly::base
