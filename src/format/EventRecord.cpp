/*
 * Streams an event as a soft-checked version word followed by a sequence of nested action records;
 * a wrong version skips the actions.
 */
#include "format/EventRecord.h"

#include "format/RecordIo.h"

namespace tessaly::format {

template <class Io, class Event>
static void transfer(Io& io, Event& e) {
  if (!io.softVersion(kEventRecordVersion)) return;
  io.sequence(e.actions, [&](auto& action) { io.record(action); });
}

void read(base::CStream& s, EventRecord& record) {
  readRecord(s, record);
}
void write(base::CStream& s, const EventRecord& record) {
  writeRecord(s, record);
}

}  // namespace tessaly::format
