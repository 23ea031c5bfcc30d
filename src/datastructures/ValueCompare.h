#pragma once
#include <algorithm>
#include <cmath>

#include "script/RValue.h"

namespace tessaly::datastructures {

// The precision games start with; ds_set_precision changes it.
inline constexpr double kDefaultPrecision = 1e-8;

// Reals equal within the precision compare as 0; a precision of 0 still allows a relative
// 1e-12 so that values that differ only by rounding noise are found.
inline double realTolerance(double a, double b, double precision) {
  return precision != 0.0 ? precision : std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
}
inline int compareReals(double a, double b, double precision) {
  if (std::fabs(a - b) <= realTolerance(a, b, precision)) return 0;
  return a < b ? -1 : 1;
}

// The one order of every search, sort, map and priority queue: reals below strings, strings
// byte-wise and case-sensitively.
inline int compareValues(const script::RValue& a, const script::RValue& b, double precision) {
  if (a.kind != b.kind) return a.isString() ? 1 : -1;
  if (a.isReal()) return compareReals(a.real, b.real, precision);
  const int c = a.str.view().compare(b.str.view());
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace tessaly::datastructures
