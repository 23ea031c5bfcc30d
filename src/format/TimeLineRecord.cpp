/*
 * Stores a time line as its version and a counted list of moments, each a step number followed by
 * its event record, in file order.
 */
#include "format/TimeLineRecord.h"

#include "format/RecordIo.h"

namespace tessaly::format {

template <class Io, class TimeLine>
static void transfer(Io& io, TimeLine& t) {
  io.version(kTimeLineRecordVersion, "time line record");
  io.sequence(t.moments, [&](auto& moment) {
    io.integer(moment.step);
    io.record(moment.event);
  });
}

void read(base::CStream& s, TimeLineRecord& record) {
  readRecord(s, record);
}
void write(base::CStream& s, const TimeLineRecord& record) {
  writeRecord(s, record);
}

}  // namespace tessaly::format
