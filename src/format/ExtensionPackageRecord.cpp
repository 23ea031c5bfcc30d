#include "format/ExtensionPackageRecord.h"

namespace tessaly::format {

void read(base::CStream&, ExtensionPackageRecord&) {}
void write(base::CStream&, const ExtensionPackageRecord&) {}

}  // namespace tessaly::format
