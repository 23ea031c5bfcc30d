#pragma once
#include "runtime/Subsystem.h"

namespace tessaly::graphics {

// The graphics' row of the subsystem table.
extern const runtime::Subsystem kSubsystem;

}  // namespace tessaly::graphics
