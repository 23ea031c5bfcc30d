/*
 * Stores a sprite as its offsets, its counted images, the separate-masks flag, and then masks. The
 * mask count is never written; it is derived from the images and that flag, so those must come
 * first in the stream.
 */
#include "format/SpriteRecord.h"

#include <concepts>
#include <type_traits>

#include "format/RecordIo.h"

namespace tessaly::format {

std::int64_t maskBitCount(const MaskRecord& mask) {
  // Multiplies in 64 bits: 50000 by 50000 is 2,500,000,000, which is past the 32-bit range.
  return mask.width > 0 && mask.height > 0 ? std::int64_t{mask.width} * mask.height : 0;
}

std::int64_t maskCount(const SpriteRecord& sprite) {
  if (sprite.images.empty()) return 0;
  return sprite.separateMasks ? static_cast<std::int64_t>(sprite.images.size()) : 1;
}

// Tells the two transfer overloads apart for both const and mutable records.
template <class R, class T>
concept RecordOf = std::same_as<std::remove_const_t<R>, T>;

template <class Io, RecordOf<MaskRecord> R>
static void transfer(Io& io, R& m) {
  // On any other stored version the mask body is not read at all.
  if (!io.softVersion(kMaskVersion)) return;
  io.integer(m.width);
  io.integer(m.height);
  io.integer(m.left);
  io.integer(m.right);
  io.integer(m.bottom);
  io.integer(m.top);
  io.booleans(m.bits, maskBitCount(m));
}

template <class Io, RecordOf<SpriteRecord> R>
static void transfer(Io& io, R& r) {
  io.version(kSpriteVersion, "sprite record");
  io.integer(r.xoffset);
  io.integer(r.yoffset);
  io.sequence(r.images, [&io](auto& image) { io.record(image); });
  io.boolean(r.separateMasks);
  io.repeat(r.masks, maskCount(r), [&io](auto& mask) { io.record(mask); });
}

void read(base::CStream& s, MaskRecord& record) { readRecord(s, record); }
void write(base::CStream& s, const MaskRecord& record) { writeRecord(s, record); }
void read(base::CStream& s, SpriteRecord& record) { readRecord(s, record); }
void write(base::CStream& s, const SpriteRecord& record) { writeRecord(s, record); }

}  // namespace tessaly::format
