#pragma once
#include <cmath>
#include <cstdint>

namespace tessaly::base {

// The system rounds to nearest with halves to even wherever a real becomes an integer.
inline std::int64_t roundEven(double value) { return static_cast<std::int64_t>(std::nearbyint(value)); }

}  // namespace tessaly::base
