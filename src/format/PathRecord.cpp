/*
 * Stores a path as its kind, closed flag and precision, then a counted list of points, each stored
 * as three reals: x, y and speed.
 */
#include "format/PathRecord.h"

#include "format/RecordIo.h"

namespace tessaly::format {

template <class Io, class R>
static void transfer(Io& io, R& r) {
  io.version(kPathVersion, "path record");
  io.integer(r.kind);
  io.boolean(r.closed);
  io.integer(r.precision);
  io.sequence(r.points, [&io](auto& p) {
    io.real(p.x);
    io.real(p.y);
    io.real(p.speed);
  });
}

void read(base::CStream& s, PathRecord& record) { readRecord(s, record); }
void write(base::CStream& s, const PathRecord& record) { writeRecord(s, record); }

}  // namespace tessaly::format
