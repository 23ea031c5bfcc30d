/*
 * Stores an image record as a version, a size and, when the image has pixels, a block of four
 * bytes per pixel. The writer checks the buffer size before storing it, and the reader trims the
 * block to the size.
 */
#include "format/ImageRecord.h"

#include "base/StreamError.h"
#include "format/RecordIo.h"

namespace tessaly::format {

std::int64_t pixelCount(const ImageRecord& image) {
  // The product is taken in 64 bits, so sizes such as 65536 x 65536 do not overflow int32.
  const std::int64_t count = std::int64_t{image.width} * image.height;
  return count > 0 ? count : 0;
}

template <class Io, class R>
static void transfer(Io& io, R& r) {
  io.version(kImageVersion, "image record");
  io.integer(r.width);
  io.integer(r.height);
  const std::int64_t count = pixelCount(r);
  if constexpr (!Io::reading) {
    if (static_cast<std::int64_t>(r.pixels.size()) != count * 4)
      throw FormatError("image record of " + std::to_string(r.width) + " x " + std::to_string(r.height) +
                                  " holds " + std::to_string(r.pixels.size()) + " pixel bytes");
  }
  // Zero pixels store no block, and the reader leaves `pixels` empty.
  if (count == 0) return;
  io.block(r.pixels);
  if constexpr (Io::reading) {
    // The block was bounded by the data, so a huge claimed size fails here without allocating for it.
    if (static_cast<std::int64_t>(r.pixels.size() / 4) < count)
      throw base::StreamError("image block shorter than its pixels", io.s.position());
    // For example, a 2 x 3 image needs 24 bytes, so a 28-byte block is cut to 24.
    r.pixels.resize(static_cast<std::size_t>(count) * 4);
  }
}

void read(base::CStream& s, ImageRecord& record) { readRecord(s, record); }
void write(base::CStream& s, const ImageRecord& record) { writeRecord(s, record); }

}  // namespace tessaly::format
