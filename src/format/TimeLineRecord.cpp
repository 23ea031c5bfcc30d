#include "format/TimeLineRecord.h"

namespace tessaly::format {

void read(base::CStream&, TimeLineRecord&) {}
void write(base::CStream&, const TimeLineRecord&) {}

}  // namespace tessaly::format
