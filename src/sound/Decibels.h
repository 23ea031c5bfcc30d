#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/Round.h"

namespace tessaly::sound {

// Levels are kept as the games set them: integers in hundredths of a decibel.
inline constexpr std::int32_t kSilentLevel = -10000;

inline float gainOfLevel(double hundredths) {
  return hundredths <= kSilentLevel ? 0.0f : static_cast<float>(std::pow(10.0, hundredths / 2000.0));
}

// A sound's volume 0..1 as its path's level: 0 is -9600, 1 is full level.
inline std::int32_t pathLevel(double volume) {
  return static_cast<std::int32_t>(base::roundEven(volume * 9600.0 - 9600.0));
}
// Pan -1..1 as the attenuation of the opposite channel (left negative).
inline std::int32_t bufferPan(double pan) {
  return static_cast<std::int32_t>(base::roundEven(pan * 10000.0));
}
inline std::int32_t masterLevel(double value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(base::roundEven(value * 11000.0 - 10000.0), -10000, 1000));
}
inline std::int32_t coneOutsideLevel(double value) {
  return static_cast<std::int32_t>(base::roundEven(value * 10000.0 - 10000.0));
}

}  // namespace tessaly::sound
