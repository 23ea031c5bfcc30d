#include "format/TriggerRecord.h"

namespace tessaly::format {

void read(base::CStream&, TriggerRecord&) {}
void write(base::CStream&, const TriggerRecord&) {}

}  // namespace tessaly::format
