#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tessaly::functions {

// `string` of a real: integers in full, anything else with exactly two decimals from ten
// significant digits; "ERROR" when the value cannot be written.
std::string realToText(double value);

// Fixed-point text with `decimals` decimals from `precision` significant digits, the way the
// system wrote numbers: a value with more integer digits than the precision falls back to
// scientific notation; "ERROR" for infinities and NaN.
std::string fixedText(double value, int precision, int decimals);

// A decimal number with '.' as separator, surrounded by any spaces and control characters, or
// nothing when the text is not a number (blank text is the caller's concern).
std::optional<double> parseReal(std::string_view text);

}  // namespace tessaly::functions
