/*
 * Converts between Windows-1252 byte strings and UTF-8. Decoding turns each byte into a code point
 * through cp1252CodePoint and encodes it as UTF-8. Encoding decodes each well-formed UTF-8
 * sequence and maps the code point back to one byte through the same table. Bytes that do not form
 * a sequence are copied unchanged.
 */
#include "base/Cp1252.h"

#include <cstdint>

namespace tessaly::base {

namespace {

// Code points of the bytes 0x80..0x9F; 0 where the code page leaves the byte undefined (those
// bytes map to the C1 control of the same value, as the platform did).
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes one to three bytes, which covers every value cp1252CodePoint returns, since each table
// entry is below 0x10000. Example: 0xE9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Latin-1 code points map to themselves. A table entry gives its byte 0x80 + index. A C1 code
// point found nowhere in the table becomes the byte of the same value. Anything else becomes '?'.
char byteOf(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c < 0x100)) return static_cast<char>(c);
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
  if (c >= 0x80 && c < 0xA0) return static_cast<char>(c);
  return '?';
}

}  // namespace

// A zero entry means the byte is undefined, so it falls through and is returned as its own value.
char32_t cp1252CodePoint(unsigned char b) {
  if (b >= 0x80 && b < 0xA0 && kHighControls[b - 0x80]) return kHighControls[b - 0x80];
  return b;
}

std::string cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) appendUtf8(out, cp1252CodePoint(static_cast<unsigned char>(ch)));
  return out;
}

std::string utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<std::uint8_t>(text[i]);
    // A lead byte's high bits set the number of continuation bytes. ASCII and stray continuation
    // bytes (0x80..0xBF) get 0 and are copied as they are, as is a sequence cut off by the end of
    // the text.
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (extra == 0 || i + extra >= text.size()) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes. Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    char32_t c = b & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cont = static_cast<std::uint8_t>(text[i + k]);
      valid = valid && (cont & 0xC0) == 0x80;
      c = (c << 6) | (cont & 0x3F);
    }
    // Only the lead byte is copied, so the following bytes are looked at again as fresh input.
    if (!valid) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    out.push_back(byteOf(c));
    i += extra + 1;
  }
  return out;
}

}  // namespace tessaly::base
