#include "format/RoomRecord.h"

namespace tessaly::format {

void read(base::CStream&, RoomRecord&) {}
void write(base::CStream&, const RoomRecord&) {}

}  // namespace tessaly::format
