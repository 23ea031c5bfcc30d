#include "format/IncludedFileRecord.h"

namespace tessaly::format {

void read(base::CStream&, IncludedFileRecord&) {}
void write(base::CStream&, const IncludedFileRecord&) {}

}  // namespace tessaly::format
