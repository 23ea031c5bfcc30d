#include "format/ScriptRecord.h"

namespace tessaly::format {

void read(base::CStream&, ScriptRecord&) {}
void write(base::CStream&, const ScriptRecord&) {}

}  // namespace tessaly::format
