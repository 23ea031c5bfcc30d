/*
 * Checks the math, random and type-test functions registered in a fresh runtime, calling each one
 * by name through the fixture. Results are compared as exact or near-exact doubles. Error tests
 * read the messages kept by the recording error window. The random tests restate the generator's
 * step in nextSeed and below and replay the same draws alongside the runtime, so each function
 * call must match one local draw, in the same order.
 */
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "FunctionFixture.h"

namespace tessaly::functions {
namespace {

using script::RValue;

class MathFunctionsTest : public FunctionFixture {};

// The generator's sequence, written out independently of the runtime's.
std::uint32_t nextSeed(std::uint32_t& seed) {
  // Each step multiplies the 32-bit seed, adds 1, wraps modulo 2^32 and returns the new seed; seed
  // 1 gives 134775814.
  return seed = seed * 134775813u + 1u;
}
std::uint32_t below(std::uint32_t& seed, std::uint32_t k) {
  // Takes the high 32 bits of the 64-bit product of the new seed and k, which always lies between
  // 0 and k - 1.
  return static_cast<std::uint32_t>((std::uint64_t{nextSeed(seed)} * k) >> 32);
}

TEST_F(MathFunctionsTest, AllFunctionsAreRegisteredOnceEach) {
  // Each name looks up back to its own id, so no two registered functions share a name.
  EXPECT_EQ(rt.functions.size(), 63 + 54);
  for (std::int32_t id = 0; id < rt.functions.size(); ++id)
    EXPECT_EQ(rt.functions.find(rt.functions.at(id).name), id) << rt.functions.at(id).name;
}

TEST_F(MathFunctionsTest, RoundingFunctions) {
  struct Case {
    const char* name;
    double x;
    double expected;
  };
  // round sends halves to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. sign treats
  // magnitudes under 1e-13 as zero. frac keeps the sign of its argument.
  const Case cases[] = {
      {"round", 2.5, 2},
      {"round", 3.5, 4},
      {"round", -2.5, -2},
      {"round", -2.6, -3},
      {"floor", -1.5, -2},
      {"floor", 1.9999, 1},
      {"ceil", -1.5, -1},
      {"ceil", 1.0001, 2},
      // 3e9 does not fit in 32 bits: the low 32 bits are kept.
      {"floor", 3e9, -1294967296.0},
      {"sign", 1e-14, 0},
      {"sign", -1e-13, -1},
      {"sign", -0.99e-13, 0},
      {"sign", 1e-13, 1},
      {"frac", -2.75, -0.75},
      {"frac", 2.75, 0.75},
      {"abs", -3, 3},
      {"sqr", -3, 9},
      {"sqrt", 16, 4},
      {"degtorad", 180, std::numbers::pi},
      {"radtodeg", std::numbers::pi / 2, 90},
      {"exp", -1000, 0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(real(c.name, {c.x}), c.expected) << c.name << "(" << c.x << ")";
  // Underflow of exp to 0, like every other case above, raises no error message.
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(MathFunctionsTest, DomainErrorsAreReportedAndGiveZero) {
  struct Case {
    const char* name;
    Args args;
    const char* message;
  };
  // power fails for a negative base with a fractional exponent, for 0 to a negative power, and on
  // overflow. logn fails for base 1, for base 0, and for a negative argument.
  const Case cases[] = {
      {"sqrt", {-1}, "Cannot apply sqrt to negative number."},
      {"exp", {1000}, "Error in function exp()."},
      {"ln", {0}, "Error in function ln()."},
      {"ln", {-1}, "Error in function ln()."},
      {"log2", {0}, "Error in function log2()."},
      {"log10", {-5}, "Error in function log10()."},
      {"arcsin", {2}, "Error in function arcsin()."},
      {"arccos", {-1.5}, "Error in function arccos()."},
      {"power", {-8, 1.0 / 3}, "Error in function power()."},
      {"power", {0, -1}, "Error in function power()."},
      {"power", {10, 400}, "Error in function power()."},
      {"logn", {1, 5}, "Error in function logn()."},
      {"logn", {0, 1}, "Error in function logn()."},
      {"logn", {2, -8}, "Error in function logn()."},
  };
  for (const Case& c : cases) {
    // Messages are cleared for each case, so every case is checked to raise exactly one error.
    errors.messages.clear();
    const RValue result = call(c.name, c.args);
    // A failing call still returns a real, and that real is 0.
    EXPECT_TRUE(result.isReal() && result.real == 0) << c.name;
    EXPECT_EQ(errors.messages, std::vector<std::string>{c.message}) << c.name;
  }
}

TEST_F(MathFunctionsTest, ValuesAtTheEdgeOfTheirDomainAreNoErrors) {
  // A negative base is allowed when the exponent is whole, and 0 to the power 0 is 1.
  EXPECT_EQ(real("power", {-8, 3}), -512);
  EXPECT_EQ(real("power", {0, 0}), 1);
  EXPECT_EQ(real("logn", {2, 8}), 3);
  EXPECT_EQ(real("arctan2", {0, 0}), 0);
  EXPECT_DOUBLE_EQ(real("arctan2", {1, -1}), 3 * std::numbers::pi / 4);
  EXPECT_EQ(real("arcsin", {1}), std::numbers::pi / 2);
  // Negative zero is not below zero, so sqrt takes it without an error.
  EXPECT_EQ(real("sqrt", {-0.0}), 0);
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(MathFunctionsTest, FixedSeedGivesTheGeneratorsSequence) {
  call("random_set_seed", {1});
  // From seed 1 the next seed is 134775814, and random(1) returns that seed divided by 2^32.
  EXPECT_EQ(real("random", {1}), 134775814 / 4294967296.0);
  // The seed read back is the one left after the draw.
  EXPECT_EQ(real("random_get_seed"), 134775814);

  call("random_set_seed", {12345});
  std::uint32_t seed = 12345;
  EXPECT_EQ(real("random", {10}), nextSeed(seed) / 4294967296.0 * 10);
  EXPECT_EQ(real("random_range", {5, 7}), 5 + nextSeed(seed) / 4294967296.0 * 2);
  // irandom(9.9) draws among ten whole values, 0 to 9, the same as below(seed, 10).
  EXPECT_EQ(real("irandom", {9.9}), below(seed, 10));
  // floor(-3.7) = -4 and floor(2.2) = 2: seven possible results from -4.
  EXPECT_EQ(real("irandom_range", {-3.7, 2.2}), -4.0 + below(seed, 7));
  // choose draws one index among its three arguments and advances the seed once, like any other
  // draw.
  const char picked = static_cast<char>('a' + below(seed, 3));
  EXPECT_EQ(call("choose", {"a", "b", "c"}), RValue(script::RString(std::string(1, picked))));
  EXPECT_EQ(call("choose", {10, 20, 30}), RValue(10.0 + 10 * below(seed, 3)));
  // After the same sequence of draws, the runtime and the local copy hold the same seed.
  EXPECT_EQ(static_cast<std::uint32_t>(real("random_get_seed")), seed);
}

TEST_F(MathFunctionsTest, SeedIsSignedAndKeepsTheLow32Bits) {
  call("random_set_seed", {3e9});
  // 3e9 is beyond the signed 32-bit range, so it reads back as 3e9 - 2^32; likewise 2^32 + 7 reads
  // back as 7.
  EXPECT_EQ(real("random_get_seed"), 3e9 - 4294967296.0);
  call("random_set_seed", {4294967296.0 + 7});
  EXPECT_EQ(real("random_get_seed"), 7);
  call("random_set_seed", {2.5});  // ties to even
  EXPECT_EQ(real("random_get_seed"), 2);
}

TEST_F(MathFunctionsTest, ChooseWithoutArgumentsGivesZeroAndDrawsNothing) {
  call("random_set_seed", {99});
  // With no arguments choose returns 0 and the seed stays 99, so no draw took place.
  EXPECT_EQ(call("choose"), RValue(0.0));
  EXPECT_EQ(real("random_get_seed"), 99);
}

TEST_F(MathFunctionsTest, RandomizeChangesTheSeed) {
  call("random_set_seed", {0});
  call("randomize");
  EXPECT_NE(real("random_get_seed"), 0);
}

TEST_F(MathFunctionsTest, MinMaxMeanMedian) {
  struct Case {
    const char* name;
    Args args;
    RValue expected;
  };
  // Empty argument lists give 0. Strings compare by bytes, so "ab" sorts before "b". For an even
  // count, median takes the lower of the two middle values, so {1, 1, 5, 5} gives 1.
  const Case cases[] = {
      {"max", {}, 0.0},
      {"min", {}, 0.0},
      {"min", {3, 1, 2}, 1.0},
      {"max", {3, 1, 2}, 3.0},
      {"max", {"b", "c", "a"}, "c"},
      {"min", {"b", "c", "a"}, "a"},
      {"min", {"b", "ab"}, "ab"},
      {"min3", {5, -2, 4}, -2.0},
      {"max3", {5, -2, 4}, 5.0},
      {"mean", {}, 0.0},
      {"mean", {1, 2, 3, 4}, 2.5},
      {"median", {}, 0.0},
      {"median", {1, 2, 3, 4}, 2.0},
      {"median", {4, 3, 2, 1}, 2.0},
      {"median", {3, 1, 2}, 2.0},
      {"median", {7}, 7.0},
      {"median", {2, 1, 2}, 2.0},
      {"median", {1, 1, 5, 5}, 1.0},
      {"median", {"pear", "apple", "fig"}, "fig"},
  };
  for (const Case& c : cases) EXPECT_EQ(call(c.name, c.args), c.expected) << c.name;
}

TEST_F(MathFunctionsTest, PointDirectionAndDistance) {
  struct Case {
    double x1, y1, x2, y2, direction;
  };
  const Case cases[] = {
      {0, 0, 0, 10, 270},  {0, 0, 0, -10, 90},  {0, 0, 0, 0, 0},     {0, 0, 10, 0, 0},
      {0, 0, -10, 0, 180}, {0, 0, 10, -10, 45}, {0, 0, 10, 10, 315}, {5, 5, 4, 4, 135},
  };
  // Directions are degrees counter-clockwise from the positive x axis, with y growing downward. A
  // point 10 below is therefore at 270, and equal points give 0.
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(real("point_direction", {c.x1, c.y1, c.x2, c.y2}), c.direction)
        << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
  // An offset of 3 by 4 gives distance 5.
  EXPECT_EQ(real("point_distance", {1, 1, 4, 5}), 5);
}

TEST_F(MathFunctionsTest, LengthdirSnapsToWholeNumbers) {
  // Exactly whole, not merely close: games compare these with ==.
  EXPECT_EQ(real("lengthdir_x", {10, 90}), 0);
  // y is negated, so 90 degrees points up and gives -10.
  EXPECT_EQ(real("lengthdir_y", {10, 90}), -10);
  // 10 times cos 60 degrees comes out exactly 5, while the 45 degree case below has no whole value
  // nearby and keeps its irrational result.
  EXPECT_EQ(real("lengthdir_x", {10, 60}), 5);
  EXPECT_EQ(real("lengthdir_x", {10, 180}), -10);
  EXPECT_EQ(real("lengthdir_y", {10, 270}), 10);
  EXPECT_EQ(real("lengthdir_y", {4, 180}), 0);
  EXPECT_DOUBLE_EQ(real("lengthdir_x", {10, 45}), 10 * std::sqrt(0.5));
  EXPECT_DOUBLE_EQ(real("lengthdir_y", {1, 30}), -0.5);
}

TEST_F(MathFunctionsTest, TypeTests) {
  EXPECT_EQ(real("is_real", {1.5}), 1);
  // A string holding a number is still not a real.
  EXPECT_EQ(real("is_real", {"1.5"}), 0);
  EXPECT_EQ(real("is_string", {""}), 1);
  EXPECT_EQ(real("is_string", {0}), 0);
}

}  // namespace
}  // namespace tessaly::functions
