#pragma once
#include <cmath>
#include <cstdint>

namespace tessaly::base {

// The system rounds to nearest with halves to even wherever a real becomes an integer. Values
// beyond 64 bits saturate (NaN becomes the lowest) rather than reach an undefined conversion.
inline std::int64_t roundEven(double value) {
  // Below 2^52 adding and taking away 2^52 rounds to the nearest integer, ties to even, as
  // nearbyint does, without a library call.
  constexpr double kTwo52 = 4503599627370496.0;
  if (value >= 0 && value < kTwo52) return static_cast<std::int64_t>((value + kTwo52) - kTwo52);
  if (value < 0 && value > -kTwo52) return static_cast<std::int64_t>((value - kTwo52) + kTwo52);
  const double r = std::nearbyint(value);
  if (!(r >= -9.2233720368547758e18 && r < 9.2233720368547758e18)) return r > 0 ? INT64_MAX : INT64_MIN;
  return static_cast<std::int64_t>(r);
}

}  // namespace tessaly::base
