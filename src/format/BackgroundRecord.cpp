/*
 * Streams a background record: a required version word, then its image as a nested record.
 */
#include "format/BackgroundRecord.h"

#include "format/RecordIo.h"

namespace tessaly::format {

template <class Io, class R>
static void transfer(Io& io, R& r) {
  io.version(kBackgroundVersion, "background record");
  io.record(r.image);
}

void read(base::CStream& s, BackgroundRecord& record) { readRecord(s, record); }
void write(base::CStream& s, const BackgroundRecord& record) { writeRecord(s, record); }

}  // namespace tessaly::format
