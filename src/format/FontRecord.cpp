/*
 * Streams a font record: versioned header fields, then six integers for every one of the 256
 * glyphs with no count stored, then the texture size and the alpha bytes as one block.
 */
#include "format/FontRecord.h"

#include "format/RecordIo.h"

namespace tessaly::format {

template <class Io, class R>
static void transfer(Io& io, R& r) {
  io.version(kFontVersion, "font record");
  io.string(r.face);
  io.integer(r.size);
  io.boolean(r.bold);
  io.boolean(r.italic);
  io.integer(r.first);
  io.integer(r.last);
  for (auto& g : r.glyphs) {
    io.integer(g.x);
    io.integer(g.y);
    io.integer(g.width);
    io.integer(g.height);
    io.integer(g.advance);
    io.integer(g.offset);
  }
  io.integer(r.textureWidth);
  io.integer(r.textureHeight);
  io.block(r.alpha);
}

void read(base::CStream& s, FontRecord& record) { readRecord(s, record); }
void write(base::CStream& s, const FontRecord& record) { writeRecord(s, record); }

}  // namespace tessaly::format
