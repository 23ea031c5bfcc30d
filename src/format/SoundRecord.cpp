#include "format/SoundRecord.h"

namespace tessaly::format {

void read(base::CStream&, SoundRecord&) {}
void write(base::CStream&, const SoundRecord&) {}

}  // namespace tessaly::format
