/*
 * Reads and writes a script as its version word followed by the source text, with one field list
 * serving both directions.
 */
#include "format/ScriptRecord.h"

#include "format/RecordIo.h"

namespace tessaly::format {

template <class Io, class Script>
static void transfer(Io& io, Script& r) {
  io.version(kScriptRecordVersion, "script record");
  io.string(r.source);
}

void read(base::CStream& s, ScriptRecord& record) { readRecord(s, record); }
void write(base::CStream& s, const ScriptRecord& record) { writeRecord(s, record); }

}  // namespace tessaly::format
