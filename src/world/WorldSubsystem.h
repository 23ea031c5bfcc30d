#pragma once
#include "runtime/Subsystem.h"

namespace tessaly::world {

// The world's row of the subsystem table.
extern const runtime::Subsystem kSubsystem;

}  // namespace tessaly::world
