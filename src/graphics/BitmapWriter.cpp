/*
 * Builds an uncompressed Windows bitmap in memory, with a 14-byte file header and a 40-byte info
 * header (54 bytes in all) followed by the pixel rows, and writes the 32-bit form to a file.
 */
#include "graphics/BitmapWriter.h"

#include <fstream>

namespace tessaly::graphics {

base::Bytes encodeBitmap(int width, int height, base::ByteView bgra, int bitsPerPixel) {
  // At 24 bits only the first three bytes (B, G, R) of each pixel are copied, which drops the
  // alpha.
  const auto pixelBytes = static_cast<std::uint32_t>(bitsPerPixel / 8);
  // Worked example: a 5-pixel row at 24 bits holds 15 bytes and is padded to 16.
  const std::uint32_t rowSize = (static_cast<std::uint32_t>(width) * pixelBytes + 3) & ~3u;  // rows end on 4 bytes
  const std::uint32_t dataSize = rowSize * static_cast<std::uint32_t>(height);
  base::Bytes out;
  const auto put = [&out](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  out.push_back('B');
  out.push_back('M');
  put(54 + dataSize, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<std::uint32_t>(width), 4);
  put(static_cast<std::uint32_t>(height), 4);  // positive: rows from the bottom up
  put(1, 2);
  put(static_cast<std::uint32_t>(bitsPerPixel), 2);
  put(0, 4);  // uncompressed
  put(dataSize, 4);
  put(2835, 4);  // 72 dots per inch
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  // The source runs top row first, so it is read from its last row to match the bottom-up order.
  for (int y = height - 1; y >= 0; --y) {
    const std::size_t rowStart = out.size();
    for (int x = 0; x < width; ++x) {
      const auto p = bgra.begin() + static_cast<std::ptrdiff_t>((static_cast<std::size_t>(y) * width + x) * 4);
      out.insert(out.end(), p, p + pixelBytes);
    }
    // Pads the row with zeros up to the 4-byte row size.
    out.resize(rowStart + rowSize, 0);
  }
  return out;
}

bool saveBitmap32(const std::string& path, int width, int height, base::ByteView bgra) {
  // A negative size, or a buffer that is not exactly width x height x 4 bytes, is refused before
  // any pixel is read.
  if (width < 0 || height < 0 || bgra.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return false;
  const base::Bytes bitmap = encodeBitmap(width, height, bgra, 32);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bitmap.data()), static_cast<std::streamsize>(bitmap.size()));
  // The stream state after flushing is false if opening or writing the file failed.
  return static_cast<bool>(file.flush());
}

}  // namespace tessaly::graphics
