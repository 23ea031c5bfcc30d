#include "format/PathRecord.h"

namespace tessaly::format {

void read(base::CStream&, PathRecord&) {}
void write(base::CStream&, const PathRecord&) {}

}  // namespace tessaly::format
