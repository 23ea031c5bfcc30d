#include "format/BackgroundRecord.h"

namespace tessaly::format {

void read(base::CStream&, BackgroundRecord&) {}
void write(base::CStream&, const BackgroundRecord&) {}

}  // namespace tessaly::format
