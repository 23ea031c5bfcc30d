#pragma once
#include "runtime/Subsystem.h"

namespace tessaly::files {

// The file subsystem's row of the subsystem table.
extern const runtime::Subsystem kSubsystem;

}  // namespace tessaly::files
