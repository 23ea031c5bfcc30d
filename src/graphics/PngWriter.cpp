#include "graphics/PngWriter.h"

#include <array>
#include <fstream>

#include "base/Zlib.h"

namespace tessaly::graphics {

namespace {

std::array<std::uint32_t, 256> makeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

void putBigEndian(base::Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void putChunk(base::Bytes& out, const char (&type)[5], base::ByteView data) {
  putBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  putBigEndian(out, crc32(base::ByteView(out).subspan(typeAt)));
}

}  // namespace

std::uint32_t crc32(base::ByteView bytes) {
  static const auto table = makeCrcTable();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

base::Bytes encodePng(int width, int height, base::ByteView bgra) {
  if (width < 0 || height < 0 || bgra.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return {};
  base::Bytes out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  base::Bytes header;
  putBigEndian(header, static_cast<std::uint32_t>(width));
  putBigEndian(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});
  putChunk(out, "IHDR", header);

  base::Bytes raw;
  raw.reserve(static_cast<std::size_t>(height) * (static_cast<std::size_t>(width) * 4 + 1));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    const std::uint8_t* p = bgra.data() + static_cast<std::size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x, p += 4) raw.insert(raw.end(), {p[2], p[1], p[0], p[3]});
  }
  putChunk(out, "IDAT", base::deflateZlib(raw));
  putChunk(out, "IEND", {});
  return out;
}

bool savePng(const std::string& path, int width, int height, base::ByteView bgra) {
  const base::Bytes png = encodePng(width, height, bgra);
  if (png.empty()) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(file.flush());
}

}  // namespace tessaly::graphics
