/*
 * Stores a trigger as its version, then name, condition code, moment and constant name, with one
 * field list serving reading and writing.
 */
#include "format/TriggerRecord.h"

#include "format/RecordIo.h"

namespace tessaly::format {

template <class Io, class Trigger>
static void transfer(Io& io, Trigger& t) {
  io.version(kTriggerRecordVersion, "trigger record");
  io.string(t.name);
  io.string(t.condition);
  io.integer(t.moment);
  io.string(t.constantName);
}

void read(base::CStream& s, TriggerRecord& record) {
  readRecord(s, record);
}
void write(base::CStream& s, const TriggerRecord& record) {
  writeRecord(s, record);
}

}  // namespace tessaly::format
