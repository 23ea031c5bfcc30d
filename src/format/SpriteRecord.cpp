#include "format/SpriteRecord.h"

namespace tessaly::format {

void read(base::CStream&, SpriteRecord&) {}
void write(base::CStream&, const SpriteRecord&) {}

}  // namespace tessaly::format
