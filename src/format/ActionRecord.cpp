/*
 * Describes the stream layout of an action record once, for both reading and writing, in the order
 * the fields appear on disk.
 */
#include "format/ActionRecord.h"

#include "format/RecordIo.h"

namespace tessaly::format {

template <class Io, class Action>
static void transfer(Io& io, Action& a) {
  // A wrong version stops before any field, leaving the record's other members untouched.
  if (!io.softVersion(kActionRecordVersion)) return;
  io.integer(a.libraryId);
  io.integer(a.actionId);
  io.integer(a.kind);
  io.boolean(a.mayBeRelative);
  io.boolean(a.isQuestion);
  io.boolean(a.hasAppliesTo);
  io.integer(a.executionType);
  io.string(a.functionName);
  io.string(a.code);
  io.integer(a.argumentCount);
  // Argument kinds and argument texts are each capped at kMaxActionArguments.
  io.boundedSequence(a.argumentKinds, kMaxActionArguments, "action argument kind",
                     [&](auto& kind) { io.integer(kind); });
  io.integer(a.appliesTo);
  io.boolean(a.relative);
  io.boundedSequence(a.argumentTexts, kMaxActionArguments, "action argument text",
                     [&](auto& text) { io.string(text); });
  io.boolean(a.isNot);
}

void read(base::CStream& s, ActionRecord& record) {
  readRecord(s, record);
}
void write(base::CStream& s, const ActionRecord& record) {
  writeRecord(s, record);
}

}  // namespace tessaly::format
