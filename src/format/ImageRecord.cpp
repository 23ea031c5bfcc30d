#include "format/ImageRecord.h"

namespace tessaly::format {

void read(base::CStream&, ImageRecord&) {}
void write(base::CStream&, const ImageRecord&) {}

}  // namespace tessaly::format
