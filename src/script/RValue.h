#pragma once
#include <cmath>
#include <cstdint>

#include "base/Round.h"
#include "script/RString.h"

namespace tessaly::script {

// The script value: a real or a string; the default is real 0. A real never allocates.
struct RValue {
  enum Kind : std::int32_t { Real = 0, String = 1 };

  Kind kind = Real;
  double real = 0.0;
  RString str;

  RValue() = default;
  RValue(double value) : real(value) {}
  RValue(RString value) : kind(String), str(std::move(value)) {}
  RValue(const char* value) : kind(String), str(value) {}

  bool isReal() const { return kind == Real; }
  bool isString() const { return kind == String; }
  void setReal(double value) {
    kind = Real;
    real = value;
  }
  // setReal for a value that is kept (a variable, an element): a string it held is let go rather
  // than kept alive behind the real.
  void assignReal(double value) {
    kind = Real;
    real = value;
    str.reset();
  }
  void setString(RString value) {
    kind = String;
    str = std::move(value);
  }
  bool operator==(const RValue& o) const {
    return kind == o.kind && (kind == Real ? real == o.real : str == o.str);
  }
};

// Truth of a real: at least 0.5.
inline bool isTrue(double value) { return value >= 0.5; }

// Integers taken from reals: nearest, ties to even, into 64 bits (the low 32 where 32 are needed).
inline std::int64_t toInt64(double value) { return base::roundEven(value); }
inline std::int32_t toInt32(double value) { return static_cast<std::int32_t>(static_cast<std::uint64_t>(toInt64(value))); }

}  // namespace tessaly::script
