#pragma once
#include "runtime/Subsystem.h"

namespace tessaly::datastructures {

// The data structures' row of the subsystem table.
extern const runtime::Subsystem kSubsystem;

}  // namespace tessaly::datastructures
