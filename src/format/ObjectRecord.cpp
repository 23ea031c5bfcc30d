#include "format/ObjectRecord.h"

namespace tessaly::format {

void read(base::CStream&, ObjectRecord&) {}
void write(base::CStream&, const ObjectRecord&) {}

}  // namespace tessaly::format
