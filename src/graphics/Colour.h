/*
 * Swaps the red and blue bytes between game and device order and puts a clamped, rounded alpha on
 * top: game red 0x0000FF at alpha 0.5 becomes 0x80FF0000, since 127.5 rounds to 128. gameColour
 * drops the alpha again.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tessaly::graphics {

// Games speak 0x00BBGGRR; the device and images 0xAARRGGBB.
inline std::uint32_t alphaByte(double alpha) {
  return static_cast<std::uint32_t>(std::lround(std::clamp(alpha * 255.0, 0.0, 255.0)));
}

inline std::uint32_t deviceColour(std::int64_t gameColour, double alpha) {
  const auto c = static_cast<std::uint32_t>(gameColour);
  return (alphaByte(alpha) << 24) | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

inline std::int64_t gameColour(std::uint32_t argb) {
  return static_cast<std::int64_t>(((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16));
}

inline constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;

}  // namespace tessaly::graphics
