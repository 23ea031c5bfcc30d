#pragma once
#include "runtime/Subsystem.h"

namespace tessaly::sound {

// The sound system's row of the subsystem table.
extern const runtime::Subsystem kSubsystem;

}  // namespace tessaly::sound
