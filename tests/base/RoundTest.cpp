#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "base/Round.h"

namespace tessaly::base {
namespace {

// Halves go to the even neighbour on both sides of 2^52, and values no 64-bit integer holds
// saturate instead of reaching an undefined conversion (the sanitizers would stop the test).
TEST(Round, HalvesToEvenAndSaturatesBeyondSixtyFourBits) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    std::int64_t expected;
  } cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {-0.5, 0},
      {-1.5, -2},
      {-2.4, -2},
      {4503599627370497.0, 4503599627370497},
      {9007199254740993.0, 9007199254740992},
      {1e300, INT64_MAX},
      {-1e300, INT64_MIN},
      {kInf, INT64_MAX},
      {-kInf, INT64_MIN},
      {std::numeric_limits<double>::quiet_NaN(), INT64_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(roundEven(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace tessaly::base
