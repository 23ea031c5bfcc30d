/*
 * Stores a sound's settings around its file data: version, kind, type and name, then the data as
 * an optional block, then effects, volume, pan and preload, in the same order both ways.
 */
#include "format/SoundRecord.h"

#include "format/RecordIo.h"

namespace tessaly::format {

template <class Io, class R>
static void transfer(Io& io, R& r) {
  io.version(kSoundVersion, "sound record");
  io.integer(r.kind);
  io.string(r.fileType);
  io.string(r.fileName);
  io.optional(r.data, [&io](auto& data) { io.block(data); });
  io.integer(r.effects);
  io.real(r.volume);
  io.real(r.pan);
  io.boolean(r.preload);
}

void read(base::CStream& s, SoundRecord& record) { readRecord(s, record); }
void write(base::CStream& s, const SoundRecord& record) { writeRecord(s, record); }

}  // namespace tessaly::format
