/*
 * Streams a constant as two strings, name then value, with no version word before them.
 */
#include "format/ConstantRecord.h"

#include "format/RecordIo.h"

namespace tessaly::format {

template <class Io, class Constant>
static void transfer(Io& io, Constant& r) {
  io.string(r.name);
  io.string(r.value);
}

void read(base::CStream& s, ConstantRecord& record) { readRecord(s, record); }
void write(base::CStream& s, const ConstantRecord& record) { writeRecord(s, record); }

}  // namespace tessaly::format
