/*
 * Reads and writes an included-file record through one field list, where the data block is present
 * only for files marked both as having data and as stored.
 */
#include "format/IncludedFileRecord.h"

#include "format/RecordIo.h"

namespace tessaly::format {

template <class Io, class File>
static void transfer(Io& io, File& r) {
  io.version(kIncludedFileRecordVersion, "included file record");
  io.string(r.fileName);
  io.string(r.sourcePath);
  io.boolean(r.hasData);
  io.integer(r.size);
  io.boolean(r.stored);
  // Both directions run this same test, so the reader skips the block exactly when the writer left
  // it out.
  if (r.hasData && r.stored) io.block(r.data);
  io.integer(r.exportKind);
  io.string(r.exportFolder);
  io.boolean(r.overwrite);
  io.boolean(r.freeAfterExport);
  io.boolean(r.removeAtEnd);
}

void read(base::CStream& s, IncludedFileRecord& record) { readRecord(s, record); }
void write(base::CStream& s, const IncludedFileRecord& record) {
  // Data the record would not carry cannot be written, or it would not read back.
  if (!(record.hasData && record.stored) && !record.data.empty())
    throw FormatError("included file " + record.fileName + " has data but is not stored with it");
  writeRecord(s, record);
}

}  // namespace tessaly::format
