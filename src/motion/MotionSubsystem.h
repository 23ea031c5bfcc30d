#pragma once
#include "runtime/Subsystem.h"

namespace tessaly::motion {

// The motion subsystem's row of the subsystem table.
extern const runtime::Subsystem kSubsystem;

}  // namespace tessaly::motion
