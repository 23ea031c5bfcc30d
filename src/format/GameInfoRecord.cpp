#include "format/GameInfoRecord.h"

namespace tessaly::format {

void read(base::CStream&, GameInfoRecord&) {}
void write(base::CStream&, const GameInfoRecord&) {}

}  // namespace tessaly::format
