#include "format/ConstantRecord.h"

namespace tessaly::format {

void read(base::CStream&, ConstantRecord&) {}
void write(base::CStream&, const ConstantRecord&) {}

}  // namespace tessaly::format
