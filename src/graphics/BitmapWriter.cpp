#include "graphics/BitmapWriter.h"

#include <fstream>

namespace tessaly::graphics {

base::Bytes encodeBitmap32(int width, int height, base::ByteView bgra) {
  const auto dataSize = static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height) * 4;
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
  put(32, 2);
  put(0, 4);  // uncompressed
  put(dataSize, 4);
  put(2835, 4);  // 72 dots per inch
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = height - 1; y >= 0; --y) {
    const auto start = bgra.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y));
    out.insert(out.end(), start, start + static_cast<std::ptrdiff_t>(row));
  }
  return out;
}

bool saveBitmap32(const std::string& path, int width, int height, base::ByteView bgra) {
  const base::Bytes bitmap = encodeBitmap32(width, height, bgra);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bitmap.data()), static_cast<std::streamsize>(bitmap.size()));
  return static_cast<bool>(file.flush());
}

}  // namespace tessaly::graphics
