#include "builder/Text.h"

#include <algorithm>

#include "base/Cp1252.h"

namespace tessaly::builder {

std::string decodeText(std::string_view utf8, const Where& where) {
  std::string bytes = base::utf8ToCp1252(utf8);
  // The conversion writes '?' for a character the code page lacks; a silent '?' in a game's text
  // would be a surprise, so it is an error here.
  if (std::count(bytes.begin(), bytes.end(), '?') != std::count(utf8.begin(), utf8.end(), '?'))
    where.fail("holds a character that Windows-1252 cannot represent");
  return bytes;
}

std::string encodeText(std::string_view cp1252) { return base::cp1252ToUtf8(cp1252); }

}  // namespace tessaly::builder
