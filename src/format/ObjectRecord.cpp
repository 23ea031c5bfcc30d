/*
 * Stores an object's instance defaults, then its events grouped by type, with each type's list
 * closed by a negative number. Reading and writing the events use separate overloads of
 * transferEvents, picked by the Io type, while the other fields share one list.
 */
#include "format/ObjectRecord.h"

#include "format/RecordIo.h"

namespace tessaly::format {

using EventsByType = std::vector<std::vector<ObjectRecord::Event>>;

// The last event type comes first; each type's list is closed by a negative event number instead
// of being counted.
static void transferEvents(RecordReader& io, EventsByType& events) {
  // The count is held in 64 bits so lastType + 1 cannot overflow; a value of 11 yields twelve
  // lists, and a negative value yields none.
  const std::int64_t lastType = io.s.ReadInteger();
  for (std::int64_t type = 0; type <= lastType; ++type) {
    auto& list = events.emplace_back();
    // The negative number that ends a list is consumed here and is never stored.
    for (std::int32_t number = io.s.ReadInteger(); number >= 0; number = io.s.ReadInteger()) {
      auto& entry = list.emplace_back();
      entry.number = number;
      io.record(entry.event);
    }
  }
}

static void transferEvents(RecordWriter& io, const EventsByType& events) {
  // An object with no event types writes -1, which reads back as no lists.
  io.integer(static_cast<std::int32_t>(events.size()) - 1);
  for (const auto& list : events) {
    for (const auto& entry : list) {
      if (entry.number < 0)
        throw FormatError("object event number " + std::to_string(entry.number) + " cannot be stored");
      io.integer(entry.number);
      io.record(entry.event);
    }
    io.integer(-1);
  }
}

template <class Io, class Object>
static void transfer(Io& io, Object& o) {
  io.version(kObjectRecordVersion, "object record");
  io.integer(o.spriteIndex);
  io.boolean(o.solid);
  io.boolean(o.visible);
  io.integer(o.depth);
  io.boolean(o.persistent);
  io.integer(o.parentIndex);
  io.integer(o.maskIndex);
  transferEvents(io, o.events);
}

void read(base::CStream& s, ObjectRecord& record) {
  // The record is cleared first, which the event reader relies on because it only appends.
  readRecord(s, record);
}
void write(base::CStream& s, const ObjectRecord& record) {
  writeRecord(s, record);
}

}  // namespace tessaly::format
