#pragma once
#include "runtime/Subsystem.h"

namespace tessaly::functions {

// The general function families' row of the subsystem table.
extern const runtime::Subsystem kSubsystem;

}  // namespace tessaly::functions
