/*
 * Encodes a BGRA buffer as an 8-bit RGBA PNG with no interlacing. The output is the signature, an
 * IHDR chunk, one zlib-compressed IDAT chunk holding every row behind a filter byte of 0, and an
 * empty IEND. Each chunk carries its length, its type and a CRC. savePng writes the encoded bytes
 * to a file, replacing any old one.
 */
#include "graphics/PngWriter.h"

#include <zlib.h>

#include <array>
#include <fstream>

#include "base/Zlib.h"

namespace tessaly::graphics {

namespace {

void putBigEndian(base::Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void putChunk(base::Bytes& out, const char (&type)[5], base::ByteView data) {
  putBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers the type and the data but not the length, so it is counted from typeAt.
  putBigEndian(out, crc32(base::ByteView(out).subspan(typeAt)));
}

}  // namespace

std::uint32_t crc32(base::ByteView bytes) {
  // zlib's checksum is the one PNG chunks use; chunks stay far below 4 GiB.
  return static_cast<std::uint32_t>(::crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
}

base::Bytes encodePng(int width, int height, base::ByteView bgra) {
  // Negative sides, or a buffer that is not exactly width x height x 4 bytes, give an empty
  // result, which savePng treats as failure; a 2 x 3 image needs 24 bytes.
  if (width < 0 || height < 0 || bgra.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return {};
  base::Bytes out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  base::Bytes header;
  putBigEndian(header, static_cast<std::uint32_t>(width));
  putBigEndian(header, static_cast<std::uint32_t>(height));
  // Bit depth 8 and colour type 6 (RGBA), followed by default compression, default filtering and
  // no interlace.
  header.insert(header.end(), {8, 6, 0, 0, 0});
  putChunk(out, "IHDR", header);

  base::Bytes raw;
  raw.reserve(static_cast<std::size_t>(height) * (static_cast<std::size_t>(width) * 4 + 1));
  for (int y = 0; y < height; ++y) {
    // Each row starts with filter type 0, no filtering.
    raw.push_back(0);
    const std::uint8_t* p = bgra.data() + static_cast<std::size_t>(y) * width * 4;
    // Each pixel's BGRA bytes are reordered to PNG's RGBA.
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
  // The result is the stream's state after the flush, so a failed open or write reports false.
  return static_cast<bool>(file.flush());
}

}  // namespace tessaly::graphics
