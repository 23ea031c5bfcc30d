#pragma once
#include <string>
#include <string_view>

namespace tessaly::files {

// Reads a number from a text file one character at a time, the way games' files were read:
// blanks and minus signs count only before the first non-zero digit, '.' and ',' both start the
// fraction and a second one shifts it further ("1.2.3" is 1.203), anything else ends the number.
class TextRealReader {
 public:
  // False when `c` ended the number (it is consumed all the same).
  bool take(char c);
  double value() const { return value_ * sign_; }

 private:
  double value_ = 0;
  double sign_ = 1;
  double divisor_ = 1;
  bool fraction_ = false;
};

// A space, the integer part and, unless they are all zero, six decimals cut off (not rounded):
// " 3", " 2.500000", " -1.500000".
std::string writeTextReal(double x);

// The number at the start of an INI value: '.' or ',' as the decimal point, an exponent after
// 'E' or 'e', '-' flipping the sign of the part it is in; the first other character ends it.
double parseIniReal(std::string_view text);
// General format, up to 15 significant digits.
std::string formatIniReal(double x);

}  // namespace tessaly::files
