#pragma once
#include <string>

#include "base/Bytes.h"

namespace tessaly::graphics {

// A Windows bitmap file of a width x height image given as BGRA pixel bytes, top row first,
// uncompressed: 32 bits per pixel keep the pixel words with their alpha, 24 drop the alpha.
base::Bytes encodeBitmap(int width, int height, base::ByteView bgra, int bitsPerPixel);
// Writes the 32-bit bitmap; false when the file could not be written.
bool saveBitmap32(const std::string& path, int width, int height, base::ByteView bgra);

}  // namespace tessaly::graphics
