/*
 * Implements the script operator rules on RValue operands. applyUnary and applyBinary check the
 * operand kinds, then overwrite the left operand in place and return nullptr or an error message.
 * Comparisons go through compareValues, which yields a signed difference that is tested against
 * kEpsilon. div and mod go through truncatedQuotient, whose out-of-range quotients fall to
 * wideTruncatedQuotient. Logical operators treat any value of at least 0.5 as true.
 */
#include "script/Operators.h"

#include <cmath>

#include "script/Tokens.h"

namespace tessaly::script {

namespace {

// Tolerance for comparing reals, so 0.1 + 0.2 = 0.3 holds because the difference is about 5.6e-17.
// String differences are -1, 0 or 1 and never fall inside it.
constexpr double kEpsilon = 1e-13;
constexpr const char* kStringTooLong = "String too long.";

bool bothReal(const RValue& a, const RValue& b) { return a.kind == RValue::Real && b.kind == RValue::Real; }

}  // namespace

// Quotients beyond 64 bits have no integer part worth keeping and give 0 rather than undefined
// behaviour; the others keep the low 32 bits of their integer part.
double wideTruncatedQuotient(double quotient) {
  const double t = std::trunc(quotient);
  // The negated form also sends NaN to 0, since every comparison with NaN is false. Example: t =
  // 5e9 fits in 64 bits, and its low 32 bits give 5000000000 - 4294967296 = 705032704.
  if (!(t > -9.2233720368547758e18 && t < 9.2233720368547758e18)) return 0;
  return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(t))));
}

bool compareValues(const RValue& left, const RValue& right, double& d) {
  if (left.kind != right.kind) return false;
  if (left.kind == RValue::Real) {
    d = left.real - right.real;
  } else {
    const int c = left.str.view().compare(right.str.view());
    // Only the sign of the byte comparison is kept, so "abc" against "abd" gives d = -1.
    d = c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  return true;
}

const char* applyUnary(std::int32_t op, RValue& v) {
  if (v.kind != RValue::Real) return "Wrong type of arguments to unary operator.";
  switch (op) {
    // Truth is a value of at least 0.5, so not 0.4 gives 1 and not 0.5 gives 0.
    case TokNot: v.real = v.real < 0.5 ? 1 : 0; return nullptr;
    case TokMinus: v.real = -v.real; return nullptr;
    case TokPlus: return nullptr;
    case TokBitNot: v.real = static_cast<double>(~toInt64(v.real)); return nullptr;
    default: return "Internal error: unknown unary operator.";
  }
}

const char* applyBinary(std::int32_t op, RValue& l, const RValue& r) {
  switch (op) {
    case TokAssign:
    case TokEqual:
    case TokNotEqual:
    case TokLess:
    case TokLessEqual:
    case TokGreater:
    case TokGreaterEqual: {
      double d;
      if (!compareValues(l, r, d)) return "Cannot compare arguments.";
      bool result = false;
      // TokAssign compares like TokEqual here. Differences within kEpsilon of zero count as equal,
      // so <= and >= accept them while < and > refuse them.
      switch (op) {
        case TokAssign:
        case TokEqual: result = d > -kEpsilon && d < kEpsilon; break;
        case TokNotEqual: result = d < -kEpsilon || d > kEpsilon; break;
        case TokLess: result = d < -kEpsilon; break;
        case TokLessEqual: result = d <= kEpsilon; break;
        case TokGreater: result = d > kEpsilon; break;
        default: result = d >= -kEpsilon; break;
      }
      // setReal is used rather than writing real, because the left operand may have been a string.
      l.setReal(result ? 1 : 0);
      return nullptr;
    }
    case TokAnd:
      if (!bothReal(l, r)) return "Wrong type of arguments for &&.";
      l.real = (l.real >= 0.5 && r.real >= 0.5) ? 1 : 0;
      return nullptr;
    case TokOr:
      if (!bothReal(l, r)) return "Wrong type of arguments for ||.";
      l.real = (l.real >= 0.5 || r.real >= 0.5) ? 1 : 0;
      return nullptr;
    case TokXor:
      if (!bothReal(l, r)) return "Wrong type of arguments for ^^.";
      l.real = ((l.real >= 0.5) != (r.real >= 0.5)) ? 1 : 0;
      return nullptr;
    case TokPlus:
      if (bothReal(l, r)) {
        l.real += r.real;
      } else if (l.kind == RValue::String && r.kind == RValue::String) {
        // Lengths are checked before allocating, so "ab" + "cd" is built only when the sum of 4
        // stays within kMaxStringLength.
        if (l.str.size() + r.str.size() > kMaxStringLength) return kStringTooLong;
        l.str = RString::concat(l.str.view(), r.str.view());
      } else {
        return "Wrong type of arguments to +.";
      }
      return nullptr;
    case TokMinus:
      if (!bothReal(l, r)) return "Wrong type of arguments to -.";
      l.real -= r.real;
      return nullptr;
    case TokTimes:
      if (bothReal(l, r)) {
        l.real *= r.real;
      } else if (l.kind == RValue::Real && r.kind == RValue::String) {
        // A real times a string repeats the string toInt64(l) times; a count of zero or less
        // leaves an empty string.
        const std::int64_t n = toInt64(l.real);
        // Dividing the limit by the piece size avoids overflowing n * size: with a 3-byte string
        // the largest count allowed is 268435456 / 3 = 89478485.
        if (n > 0 && !r.str.empty() && static_cast<std::uint64_t>(n) > kMaxStringLength / r.str.size())
          return kStringTooLong;
        std::string repeated;
        for (std::int64_t i = 0; i < n; ++i) repeated += r.str.view();
        l.setString(RString(repeated));
      } else {
        return "Wrong type of arguments to *.";
      }
      return nullptr;
    case TokDivide:
      if (!bothReal(l, r)) return "Wrong type of arguments to /.";
      if (r.real == 0) return "Division by 0.";
      l.real /= r.real;
      return nullptr;
    case TokDiv:
      if (!bothReal(l, r)) return "Wrong type of arguments to div.";
      if (r.real == 0) return "Division by 0.";
      // Truncation is toward zero: 7 div -2 gives -3.5, truncated to -3.
      l.real = truncatedQuotient(l.real, r.real);
      return nullptr;
    case TokMod:
      if (!bothReal(l, r)) return "Wrong type of arguments to mod.";
      if (r.real == 0) return "Modulo by 0.";
      // The remainder takes the sign of the left operand: -7 mod 2 = -7 - (-3 * 2) = -1.
      l.real -= truncatedQuotient(l.real, r.real) * r.real;
      return nullptr;
    case TokBitOr:
      if (!bothReal(l, r)) return "Wrong type of arguments for |.";
      // Bitwise operators work on both operands converted with toInt64, and the 64-bit result is
      // turned back into a real.
      l.real = static_cast<double>(toInt64(l.real) | toInt64(r.real));
      return nullptr;
    case TokBitAnd:
      if (!bothReal(l, r)) return "Wrong type of arguments for &.";
      l.real = static_cast<double>(toInt64(l.real) & toInt64(r.real));
      return nullptr;
    case TokBitXor:
      if (!bothReal(l, r)) return "Wrong type of arguments for ^.";
      l.real = static_cast<double>(toInt64(l.real) ^ toInt64(r.real));
      return nullptr;
    case TokShiftLeft:
      if (!bothReal(l, r)) return "Wrong type of arguments for <<.";
      // Shifts act on the unsigned bits, so 1 << 3 gives 8 and -1 >> 60 gives 15.
      l.real = static_cast<double>(shifted(toInt64(l.real), toInt64(r.real), true));
      return nullptr;
    case TokShiftRight:
      if (!bothReal(l, r)) return "Wrong type of arguments for >>.";
      l.real = static_cast<double>(shifted(toInt64(l.real), toInt64(r.real), false));
      return nullptr;
    default: return "Internal error: unknown binary operator.";
  }
}

}  // namespace tessaly::script
