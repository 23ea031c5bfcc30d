/*
 * Implements the math family of script functions and registers it as one table of name, handler
 * and argument count. Each handler reads its arguments through realArg or the RValue kind tests
 * and writes into result. On a reported error, or when a variadic function gets no arguments,
 * result is left as the caller passed it. Every random function draws from the runtime's shared
 * generator, so random_set_seed and randomize change what all later random calls return.
 */
#include <chrono>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "functions/Arguments.h"
#include "functions/Functions.h"
#include "script/ErrorReport.h"
#include "runtime/Runtime.h"

namespace tessaly::functions {

namespace {

using script::Call;
using script::RValue;

// The system's math routines raised on domain, pole and overflow errors; a result that is not
// finite is exactly such a case, and it is reported instead of returned.
void setChecked(Call& call, RValue& result, double value, const char* message) {
  // exp(1000) overflows to infinity and ln(-1) gives NaN, and both land in the report branch.
  if (std::isfinite(value)) {
    result.setReal(value);
  } else {
    script::ReportActionError(call.rt, message, false);
  }
}

// The function is a template argument, so each instantiation is a plain handler with the table's
// signature and holds no state.
template <double (*F)(double)>
void unary(Call& call, RValue& result) {
  result.setReal(F(realArg(call, 0)));
}

template <double (*F)(double), const char* Message>
void checkedUnary(Call& call, RValue& result) {
  setChecked(call, result, F(realArg(call, 0)), Message);
}

// Floor as the system's 32-bit integer: huge values keep their low 32 bits.
std::int32_t floorInt(double x) {
  return script::toInt32(std::floor(x));
}

// A random integer below k, where k is a 32-bit integer taken unsigned and the result is read
// back signed, so a negative k gives what the system gave rather than an error.
double randomBelow(Runtime& rt, std::int64_t k) {
  // irandom(-2) floors to -2, so k is -1, which becomes 4294967295 once it is taken unsigned.
  return static_cast<std::int32_t>(rt.random.nextBelow(static_cast<std::uint32_t>(k)));
}

void is_real(Call& call, RValue& result) {
  // Gives 1 or 0 as a real; the argument's value is never read.
  result.setReal(call.args[0].isReal() ? 1 : 0);
}
void is_string(Call& call, RValue& result) {
  result.setReal(call.args[0].isString() ? 1 : 0);
}

void random(Call& call, RValue& result) {
  result.setReal(call.rt.random.nextReal() * realArg(call, 0));
}
void random_range(Call& call, RValue& result) {
  const double a = realArg(call, 0);
  // A reversed range also works: random_range(5, 1) has a negative span and lands between 1 and 5.
  result.setReal(a + call.rt.random.nextReal() * (realArg(call, 1) - a));
}
void irandom(Call& call, RValue& result) {
  // The bound is made inclusive by adding 1 in 64 bits: irandom(5.7) floors to 5 and asks for a
  // value below 6, and a floor at the 32-bit maximum cannot overflow.
  result.setReal(randomBelow(call.rt, std::int64_t{floorInt(realArg(call, 0))} + 1));
}
void irandom_range(Call& call, RValue& result) {
  const std::int64_t a = floorInt(realArg(call, 0));
  const std::int64_t b = floorInt(realArg(call, 1));
  // irandom_range(3, 7) asks for one of 7 - 3 + 1 = 5 values and adds 3, giving 3..7; a reversed
  // range makes k negative, which randomBelow takes unsigned.
  result.setReal(static_cast<double>(a) + randomBelow(call.rt, b - a + 1));
}
void random_set_seed(Call& call, RValue&) {
  // The value goes through toInt64 first, and then the cast keeps the low 32 bits as the seed.
  call.rt.random.setSeed(static_cast<std::uint32_t>(script::toInt64(realArg(call, 0))));
}
void random_get_seed(Call& call, RValue& result) {
  // The seed is read back as signed, so a seed at or above 2^31 comes back negative.
  result.setReal(static_cast<std::int32_t>(call.rt.random.seed()));
}
void randomize(Call& call, RValue&) {
  // Only the low 32 bits of the tick count reach the seed.
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  call.rt.random.setSeed(static_cast<std::uint32_t>(ticks));
}

double absOf(double x) {
  return std::fabs(x);
}
double roundOf(double x) {
  // Under the default rounding mode, halves go to the even neighbour: round(2.5) is 2 and
  // round(3.5) is 4.
  return std::nearbyint(x);
}
double floorOf(double x) {
  return floorInt(x);
}
double ceilOf(double x) {
  // Wraps to 32 bits, like floorOf.
  return script::toInt32(std::ceil(x));
}
double signOf(double x) {
  // Anything within 1e-13 of zero counts as zero: sign(1e-14) is 0.
  return x <= -1e-13 ? -1 : x < 1e-13 ? 0 : 1;
}
double fracOf(double x) {
  // Keeps the sign of x: frac(-1.25) is -0.25.
  return x - std::trunc(x);
}
double sqrOf(double x) {
  return x * x;
}
double expOf(double x) {
  return std::exp(x);
}
double lnOf(double x) {
  return std::log(x);
}
double log2Of(double x) {
  return std::log2(x);
}
double log10Of(double x) {
  return std::log10(x);
}
double sinOf(double x) {
  return std::sin(x);
}
double cosOf(double x) {
  return std::cos(x);
}
double tanOf(double x) {
  return std::tan(x);
}
double arcsinOf(double x) {
  return std::asin(x);
}
double arccosOf(double x) {
  return std::acos(x);
}
double arctanOf(double x) {
  return std::atan(x);
}
double degtoradOf(double x) {
  return x * (std::numbers::pi / 180);
}
double radtodegOf(double x) {
  return x * (180 / std::numbers::pi);
}

// These are named arrays rather than literals because checkedUnary takes its message as a template
// argument.
constexpr char kExpError[] = "Error in function exp().";
constexpr char kLnError[] = "Error in function ln().";
constexpr char kLog2Error[] = "Error in function log2().";
constexpr char kLog10Error[] = "Error in function log10().";
constexpr char kArcsinError[] = "Error in function arcsin().";
constexpr char kArccosError[] = "Error in function arccos().";
constexpr char kArctanError[] = "Error in function arctan().";

void sqrt(Call& call, RValue& result) {
  const double x = realArg(call, 0);
  // Checked before computing, so sqrt(-4) reports an error and result keeps its earlier value.
  if (x < 0) {
    script::ReportActionError(call.rt, "Cannot apply sqrt to negative number.", false);
    return;
  }
  result.setReal(std::sqrt(x));
}

void arctan2(Call& call, RValue& result) {
  setChecked(call, result, std::atan2(realArg(call, 0), realArg(call, 1)), "Error in function arctan2().");
}

void power(Call& call, RValue& result) {
  // power(0, -1) is a pole and gives infinity, so it is reported.
  setChecked(call, result, std::pow(realArg(call, 0), realArg(call, 1)), "Error in function power().");
}

void logn(Call& call, RValue& result) {
  // Each logarithm on its own must succeed too: logn(0, 1) is an error, not 0.
  const double top = std::log(realArg(call, 1));
  const double base = std::log(realArg(call, 0));
  // logn(2, 8) divides ln 8 by ln 2 and gives 3 up to rounding. A base of 1 makes base 0, so the
  // division is not finite and setChecked reports it.
  setChecked(call, result, std::isfinite(top) && std::isfinite(base) ? top / base : NAN,
             "Error in function logn().");
}

// min and max: the first argument's kind decides what is compared; a later argument of the
// other kind compares as that kind's default, and ties keep the earlier argument.
template <bool Largest>
void extremeOf(const RValue* args, int count, RValue& result) {
  if (count == 0) return;
  result = args[0];
  for (int i = 1; i < count; ++i) {
    const RValue& a = args[i];
    // result's kind is tested again on every pass, so if an argument of the other kind replaces
    // it, later arguments are compared as that kind.
    const bool replace = result.isReal()
                             ? (Largest ? realOf(a) > result.real : realOf(a) < result.real)
                             : (Largest ? textOf(a) > result.str.view() : textOf(a) < result.str.view());
    if (replace) result = a;
  }
}
void min(Call& call, RValue& result) {
  extremeOf<false>(call.args, call.argc, result);
}
void max(Call& call, RValue& result) {
  extremeOf<true>(call.args, call.argc, result);
}
void min3(Call& call, RValue& result) {
  // The table fixes these at three arguments, so the count is passed as 3 rather than read from
  // argc.
  extremeOf<false>(call.args, 3, result);
}
void max3(Call& call, RValue& result) {
  extremeOf<true>(call.args, 3, result);
}

void mean(Call& call, RValue& result) {
  if (call.argc == 0) return;
  double sum = 0;
  for (int i = 0; i < call.argc; ++i) sum += realArg(call, i);
  // mean(1, 2, 4) is 7 / 3.
  result.setReal(sum / call.argc);
}

void median(Call& call, RValue& result) {
  const int n = call.argc;
  // The first argument's kind picks the comparison for the whole call.
  const bool strings = n > 0 && call.args[0].isString();
  auto less = [strings](const RValue& a, const RValue& b) {
    return strings ? textOf(a) < textOf(b) : realOf(a) < realOf(b);
  };
  // The first argument with fewer than half the arguments below it and at least half at or
  // below it; for an even count that is the lower middle value.
  const double half = n / 2.0;
  // Trace for 4, 1, 3, 2: half is 2, and only 2 has 1 below it and 2 at or below it, so 2 is
  // returned. Equal values count as at-or-below each other, so 5, 5, 5 returns the first 5. Each
  // candidate is checked against every argument.
  for (int k = 0; k < n; ++k) {
    int below = 0, atOrBelow = 0;
    for (int m = 0; m < n; ++m) {
      if (less(call.args[m], call.args[k])) ++below;
      if (!less(call.args[k], call.args[m])) ++atOrBelow;
    }
    if (below < half && half <= atOrBelow) {
      result = call.args[k];
      return;
    }
  }
}

void choose(Call& call, RValue& result) {
  if (call.argc == 0) return;
  // The chosen argument is copied whole, whether it is a string or a real.
  result = call.args[call.rt.random.nextBelow(static_cast<std::uint32_t>(call.argc))];
}

void point_distance(Call& call, RValue& result) {
  const double dx = realArg(call, 2) - realArg(call, 0);
  const double dy = realArg(call, 3) - realArg(call, 1);
  // The arguments are x1, y1, x2, y2; swapping the two points gives the same distance.
  result.setReal(std::sqrt(dx * dx + dy * dy));
}

void point_direction(Call& call, RValue& result) {
  const double dx = realArg(call, 2) - realArg(call, 0);
  const double dy = realArg(call, 3) - realArg(call, 1);
  // y points down on the screen, so the angle is measured the other way round.
  if (dx == 0) {
    // Straight up or down gives exactly 90 or 270, and two coincident points give 0.
    result.setReal(dy > 0 ? 270 : dy < 0 ? 90 : 0);
    return;
  }
  const double a = radtodegOf(std::atan2(dy, dx));
  // The sign from atan2 is flipped because y grows downward: dx = 1, dy = -1 gives -45, which is
  // returned as 45, and dy = 1 gives 45, which is returned as 315. Results lie in 0..360 with 360
  // excluded.
  result.setReal(a > 0 ? 360 - a : -a);
}

// Results within 0.0001 of a whole number are made whole, so lengthdir_x(10, 90) is exactly 0.
double snapped(double value) {
  const double whole = std::nearbyint(value);
  // Snapping works away from zero too: 2.99995 becomes 3.
  return std::fabs(value - whole) < 0.0001 ? whole : value;
}
void lengthdir_x(Call& call, RValue& result) {
  result.setReal(snapped(realArg(call, 0) * std::cos(degtoradOf(realArg(call, 1)))));
}
void lengthdir_y(Call& call, RValue& result) {
  // Negated because y grows downward, so lengthdir_y(10, 90) is -10.
  result.setReal(snapped(-realArg(call, 0) * std::sin(degtoradOf(realArg(call, 1)))));
}

// The third field is the argument count, and kAnyArgumentCount marks the functions that loop over
// call.argc.
constexpr script::FunctionSpec kMathFunctions[] = {
    {"is_real", is_real, 1},
    {"is_string", is_string, 1},
    {"random", random, 1},
    {"random_range", random_range, 2},
    {"irandom", irandom, 1},
    {"irandom_range", irandom_range, 2},
    {"random_set_seed", random_set_seed, 1},
    {"random_get_seed", random_get_seed, 0},
    {"randomize", randomize, 0},
    {"abs", unary<absOf>, 1},
    {"round", unary<roundOf>, 1},
    {"floor", unary<floorOf>, 1},
    {"ceil", unary<ceilOf>, 1},
    {"sign", unary<signOf>, 1},
    {"frac", unary<fracOf>, 1},
    {"sqrt", sqrt, 1},
    {"sqr", unary<sqrOf>, 1},
    {"exp", checkedUnary<expOf, kExpError>, 1},
    {"ln", checkedUnary<lnOf, kLnError>, 1},
    {"log2", checkedUnary<log2Of, kLog2Error>, 1},
    {"log10", checkedUnary<log10Of, kLog10Error>, 1},
    {"sin", unary<sinOf>, 1},
    {"cos", unary<cosOf>, 1},
    {"tan", unary<tanOf>, 1},
    {"arcsin", checkedUnary<arcsinOf, kArcsinError>, 1},
    {"arccos", checkedUnary<arccosOf, kArccosError>, 1},
    {"arctan", checkedUnary<arctanOf, kArctanError>, 1},
    {"arctan2", arctan2, 2},
    {"degtorad", unary<degtoradOf>, 1},
    {"radtodeg", unary<radtodegOf>, 1},
    {"power", power, 2},
    {"logn", logn, 2},
    {"min", min, script::kAnyArgumentCount},
    {"max", max, script::kAnyArgumentCount},
    {"min3", min3, 3},
    {"max3", max3, 3},
    {"mean", mean, script::kAnyArgumentCount},
    {"median", median, script::kAnyArgumentCount},
    {"choose", choose, script::kAnyArgumentCount},
    {"point_distance", point_distance, 4},
    {"point_direction", point_direction, 4},
    {"lengthdir_x", lengthdir_x, 2},
    {"lengthdir_y", lengthdir_y, 2},
};

}  // namespace

void registerMathFunctions(script::FunctionRegistry& registry) {
  registry.registerFamily(kMathFunctions);
}

}  // namespace tessaly::functions
