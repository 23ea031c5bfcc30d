#pragma once
#include "script/RValue.h"
#include "script/Tokens.h"

namespace tessaly::script {

// The operator rules shared by constant folding and execution. Each returns nullptr on success
// or the error message; on error the left operand is left as it was.
const char* applyUnary(std::int32_t op, RValue& operand);
const char* applyBinary(std::int32_t op, RValue& left, const RValue& right);

// d = L - R for reals or the byte comparison of strings; the comparison operators use it with
// a tolerance of 1e-13. Returns false for operands of different kinds.
bool compareValues(const RValue& left, const RValue& right, double& d);

// L div R for reals: the quotient truncated toward zero into a 32-bit integer (0 beyond 64 bits).
double wideTruncatedQuotient(double quotient);
inline double truncatedQuotient(double left, double right) {
  const double q = left / right;
  if (q > -2147483648.0 && q < 2147483648.0) return static_cast<double>(static_cast<std::int32_t>(q));
  return wideTruncatedQuotient(q);
}

// A 64-bit shift; >> is logical, and counts that leave no bit behind give 0.
inline std::int64_t shifted(std::int64_t value, std::int64_t count, bool left) {
  if (count < 0 || count >= 64) return 0;
  const auto bits = static_cast<std::uint64_t>(value);
  return static_cast<std::int64_t>(left ? bits << count : bits >> count);
}

// An operator on two reals without the checks of applyBinary, for the common case. False leaves
// the rest (the errors of a zero divisor) to applyBinary.
inline bool realBinary(std::int32_t op, double& l, double r) {
  constexpr double kEpsilon = 1e-13;
  switch (op) {
    case TokPlus: l += r; return true;
    case TokMinus: l -= r; return true;
    case TokTimes: l *= r; return true;
    case TokDivide:
      if (r == 0) return false;
      l /= r;
      return true;
    case TokDiv:
      if (r == 0) return false;
      l = truncatedQuotient(l, r);
      return true;
    case TokMod:
      if (r == 0) return false;
      l -= truncatedQuotient(l, r) * r;
      return true;
    case TokLess: l = l - r < -kEpsilon ? 1 : 0; return true;
    case TokLessEqual: l = l - r <= kEpsilon ? 1 : 0; return true;
    case TokGreater: l = l - r > kEpsilon ? 1 : 0; return true;
    case TokGreaterEqual: l = l - r >= -kEpsilon ? 1 : 0; return true;
    case TokAssign:
    case TokEqual: l = l - r > -kEpsilon && l - r < kEpsilon ? 1 : 0; return true;
    case TokNotEqual: l = l - r < -kEpsilon || l - r > kEpsilon ? 1 : 0; return true;
    case TokAnd: l = l >= 0.5 && r >= 0.5 ? 1 : 0; return true;
    case TokOr: l = l >= 0.5 || r >= 0.5 ? 1 : 0; return true;
    case TokXor: l = (l >= 0.5) != (r >= 0.5) ? 1 : 0; return true;
    case TokBitOr: l = static_cast<double>(toInt64(l) | toInt64(r)); return true;
    case TokBitAnd: l = static_cast<double>(toInt64(l) & toInt64(r)); return true;
    case TokBitXor: l = static_cast<double>(toInt64(l) ^ toInt64(r)); return true;
    case TokShiftLeft: l = static_cast<double>(shifted(toInt64(l), toInt64(r), true)); return true;
    case TokShiftRight: l = static_cast<double>(shifted(toInt64(l), toInt64(r), false)); return true;
    default: return false;
  }
}

}  // namespace tessaly::script
