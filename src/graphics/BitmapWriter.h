#pragma once
#include <string>

#include "base/Bytes.h"

namespace tessaly::graphics {

// A Windows bitmap file of a width x height image given as BGRA pixel bytes, top row first:
// 32 bits per pixel, uncompressed, the pixel words unchanged with their alpha.
base::Bytes encodeBitmap32(int width, int height, base::ByteView bgra);
// Writes encodeBitmap32's bytes; false when the file could not be written.
bool saveBitmap32(const std::string& path, int width, int height, base::ByteView bgra);

}  // namespace tessaly::graphics
