#include "functions/NumberText.h"

#include <locale.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace tessaly::functions {

namespace {

// The system took 18 significant digits from the value first and rounded those, half away
// from zero, to the digits it kept. Rounding twice is on purpose: string(0.125) is "0.13".
constexpr int kSourceDigits = 18;

struct Decimal {
  std::array<char, kSourceDigits> digits{};  // '0'..'9'
  int count = 0;                             // digits in use; 0 means the value is zero
  int exponent = 0;                          // value = 0.d1d2d3... x 10^exponent
};

Decimal toDecimal(double magnitude) {
  Decimal d;
  if (magnitude == 0) return d;
  // "d.ddddddddddddddddde+XX": locale-independent and correctly rounded.
  char buf[48];
  const auto end =
      std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, kSourceDigits - 1).ptr;
  d.digits[0] = buf[0];
  std::copy(buf + 2, buf + 1 + kSourceDigits, d.digits.begin() + 1);
  d.count = kSourceDigits;
  const char* exponent = std::find(buf, end, 'e') + 1;
  if (*exponent == '+') ++exponent;
  int e = 0;
  std::from_chars(exponent, end, e);
  d.exponent = e + 1;
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

// Keeps `keep` leading digits, rounding half up on the first dropped one.
void roundTo(Decimal& d, int keep) {
  if (keep >= d.count) return;
  if (keep < 0) {
    d.count = 0;
    return;
  }
  const bool up = d.digits[keep] >= '5';
  d.count = keep;
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') --i;
    if (i < 0) {
      d.digits[0] = '1';
      d.count = 1;
      ++d.exponent;
    } else {
      ++d.digits[i];
      d.count = i + 1;
    }
  }
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
}

char digitAt(const Decimal& d, int i) {
  return i >= 0 && i < d.count ? d.digits[i] : '0';
}

std::string scientificText(bool negative, Decimal d, int precision) {
  roundTo(d, precision);
  std::string out = negative ? "-" : "";
  out += d.digits[0];
  if (d.count > 1) {
    out += '.';
    out.append(d.digits.data() + 1, d.count - 1);
  }
  out += 'E';
  out += std::to_string(d.exponent - 1);
  return out;
}

// The fast reader does not say whether a number was too large or too small; the C library's
// does (overflow is an error, underflow is zero). Rare, so the locale is made on the spot.
double outOfRange(std::string_view text) {
  const std::string copy(text);
  const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  const double value = strtod_l(copy.c_str(), nullptr, c);
  freelocale(c);
  return value;
}

}  // namespace

std::string fixedText(double value, int precision, int decimals) {
  if (!std::isfinite(value)) return "ERROR";
  precision = std::clamp(precision, 1, kSourceDigits);
  decimals = std::clamp(decimals, 0, kSourceDigits);
  Decimal d = toDecimal(std::fabs(value));
  if (d.count > 0 && d.exponent > precision) return scientificText(value < 0, d, precision);
  roundTo(d, std::min(precision, d.exponent + decimals));
  // A value that rounds to zero loses its sign: -0.001 is "0.00".
  std::string out = d.count > 0 && value < 0 ? "-" : "";
  if (d.count == 0 || d.exponent <= 0) {
    out += '0';
  } else {
    for (int i = 0; i < d.exponent; ++i) out += digitAt(d, i);
  }
  if (decimals > 0) {
    out += '.';
    for (int i = 0; i < decimals; ++i) out += d.count == 0 ? '0' : digitAt(d, d.exponent + i);
  }
  return out;
}

std::string realToText(double value) {
  const double whole = std::nearbyint(value);
  if (whole != value) return fixedText(value, 10, 2);
  if (!std::isfinite(value)) return "ERROR";
  char buf[400];
  // -0 is written as 0, like every other integer that went through a 64-bit integer.
  const auto end = std::fabs(value) < 9.2233720368547758e18
                       ? std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(value)).ptr
                       : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 0).ptr;
  return std::string(buf, end);
}

std::optional<double> parseReal(std::string_view text) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Check the whole grammar first: the library reader accepts forms the system did not
  // ("inf", "nan", hexadecimal).
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - start;
  };
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;

  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range)
    value = outOfRange(text);
  else if (ec != std::errc() || ptr != text.data() + text.size())
    return std::nullopt;
  if (std::isinf(value)) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace tessaly::functions
