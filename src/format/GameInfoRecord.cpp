/*
 * Reads and writes the game information record through one shared field list, so the order of the
 * calls in transfer is the stored order of the fields.
 */
#include "format/GameInfoRecord.h"

#include "format/RecordIo.h"

namespace tessaly::format {

template <class Io, class Info>
static void transfer(Io& io, Info& r) {
  io.integer(r.backgroundColor);
  io.boolean(r.showInGameWindow);
  io.string(r.caption);
  io.integer(r.left);
  io.integer(r.top);
  io.integer(r.width);
  io.integer(r.height);
  io.boolean(r.showBorder);
  io.boolean(r.sizeable);
  io.boolean(r.stayOnTop);
  io.boolean(r.freezeGame);
  io.string(r.text);  // an int32 length and the bytes: the string encoding
}

// readRecord starts from a default record before reading.
void read(base::CStream& s, GameInfoRecord& record) { readRecord(s, record); }
void write(base::CStream& s, const GameInfoRecord& record) { writeRecord(s, record); }

}  // namespace tessaly::format
