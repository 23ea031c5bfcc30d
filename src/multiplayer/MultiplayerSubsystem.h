#pragma once
#include "runtime/Subsystem.h"

namespace tessaly::multiplayer {

// Multiplayer's row of the subsystem table.
extern const runtime::Subsystem kSubsystem;

}  // namespace tessaly::multiplayer
