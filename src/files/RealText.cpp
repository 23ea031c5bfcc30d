/*
 * Converts numbers to and from text. TextRealReader builds a value one character at a time for
 * text files. writeTextReal writes a value with a leading space and six truncated decimals.
 * parseIniReal and formatIniReal handle INI values.
 */
#include "files/RealText.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace tessaly::files {

bool TextRealReader::take(char c) {
  if ((c == ' ' || c == '\t') && value_ == 0) return true;
  if (c == '-' && value_ == 0) {
    // Each minus sign flips the sign, so "--4" reads as 4.
    sign_ = -sign_;
    return true;
  }
  if (c == '.' || c == ',') {
    fraction_ = true;
    // Each '.' or ',' multiplies the divisor by 10. In "1.2.3", the 2 adds 0.2 and moves the
    // divisor to 100; the second point makes it 1000, so the 3 adds 0.003.
    divisor_ *= 10;
    return true;
  }
  if (c < '0' || c > '9') return false;
  const int digit = c - '0';
  if (!fraction_) {
    value_ = value_ * 10 + digit;
  } else {
    value_ += digit / divisor_;
    divisor_ *= 10;
  }
  return true;
}

std::string writeTextReal(double x) {
  // Infinities and NaN are written as 0.
  if (!std::isfinite(x)) x = 0;
  // Printed with far more digits than kept, so the six kept are the binary value's own, cut off
  // rather than rounded: a value just below .3 writes 299999.
  char buffer[400];
  // The absolute value is printed so the integer digits come out in full. 400 bytes hold even the
  // largest finite double, whose 309 integer digits plus 40 decimals fit.
  std::snprintf(buffer, sizeof buffer, "%.40f", std::fabs(x));
  const std::string_view digits = buffer;
  const std::size_t point = digits.find('.');
  const std::string_view decimals = digits.substr(point + 1, 6);
  // The sign is added on its own, so -0.5 writes " -0.500000". A negative zero is not below 0 and
  // writes " 0".
  std::string out = x < 0 ? " -" : " ";
  out += digits.substr(0, point);
  // Decimals that are all zero are dropped, so 3.0 and 3.0000001 both write " 3".
  if (decimals != "000000") out += "." + std::string(decimals);
  return out;
}

double parseIniReal(std::string_view text) {
  enum class Part { Integer, Fraction, Exponent };
  Part part = Part::Integer;
  double number = 0, divisor = 1, sign = 1, exponentSign = 1;
  int exponent = 0;
  bool hadPoint = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      const int digit = c - '0';
      if (part == Part::Integer)
        number = number * 10 + digit;
      else if (part == Part::Fraction)
        number += digit / (divisor *= 10);
      else if (exponent < 100000)
        exponent = exponent * 10 + digit;
    } else if ((c == '.' || c == ',') && part != Part::Exponent && !hadPoint) {
      hadPoint = true;
      part = Part::Fraction;
    } else if ((c == 'e' || c == 'E') && part != Part::Exponent) {
      part = Part::Exponent;
    } else if (c == '-') {
      (part == Part::Exponent ? exponentSign : sign) *= -1;
    } else {
      break;
    }
  }
  // For example, "2,5E3" gives 2.5 times 10 to the 3, which is 2500.
  return sign * number * std::pow(10.0, exponentSign * exponent);
}

std::string formatIniReal(double x) {
  char buffer[64];
  // %.15G prints 1e20 as "1E+20" and 1e-5 as "1E-05"; the rewrite below turns these into "1E20"
  // and "1E-5".
  std::snprintf(buffer, sizeof buffer, "%.15G", x);
  std::string out = buffer;
  // The exponent as "E20" and "E-5": no plus sign, no leading zeros.
  if (const auto e = out.find('E'); e != std::string::npos) {
    std::string mantissa = out.substr(0, e), exponent = out.substr(e + 1);
    const bool negative = !exponent.empty() && exponent[0] == '-';
    exponent.erase(0, exponent.find_first_not_of("+-0"));
    out = mantissa + "E" + (negative ? "-" : "") + exponent;
  }
  return out;
}

}  // namespace tessaly::files
