#pragma once
#include <string>
#include <string_view>

namespace tessaly::base {

// Strings inside the runner are Windows-1252 bytes; the platform speaks UTF-8. Convert at the edges.
std::string cp1252ToUtf8(std::string_view text);
// Characters with no Windows-1252 byte become '?'; invalid UTF-8 bytes are taken as they are.
std::string utf8ToCp1252(std::string_view text);
// The Unicode code point of one Windows-1252 byte.
char32_t cp1252CodePoint(unsigned char byte);

}  // namespace tessaly::base
