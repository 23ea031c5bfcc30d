#pragma once
#include "runtime/Subsystem.h"

namespace tessaly::particles {

// The particle subsystem's row of the subsystem table.
extern const runtime::Subsystem kSubsystem;

}  // namespace tessaly::particles
