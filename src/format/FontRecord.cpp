#include "format/FontRecord.h"

namespace tessaly::format {

void read(base::CStream&, FontRecord&) {}
void write(base::CStream&, const FontRecord&) {}

}  // namespace tessaly::format
