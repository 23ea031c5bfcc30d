#pragma once
#include <cstdint>
#include <string>

#include "base/Bytes.h"

namespace tessaly::graphics {

// The CRC-32 of PNG chunks: reflected polynomial 0xEDB88320, start 0xFFFFFFFF, final complement.
std::uint32_t crc32(base::ByteView bytes);
// PNG bytes of a width x height image given as BGRA pixel bytes, top row first: colour type 6,
// one IDAT at the default compression level, filter 0 on every row, no other chunks. Nothing
// when the pixels do not match the size.
base::Bytes encodePng(int width, int height, base::ByteView bgra);
// Writes encodePng's bytes; false when the file could not be written.
bool savePng(const std::string& path, int width, int height, base::ByteView bgra);

}  // namespace tessaly::graphics
