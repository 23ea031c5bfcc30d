#pragma once
#include <string>
#include <string_view>

#include "builder/Where.h"

namespace tessaly::builder {

// Project files are UTF-8; the game holds Windows-1252 bytes. Bytes that are not UTF-8 are taken
// as they are, so a file saved in the old code page also builds.
std::string decodeText(std::string_view utf8, const Where& where);
std::string encodeText(std::string_view cp1252);

}  // namespace tessaly::builder
