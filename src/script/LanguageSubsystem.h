#pragma once
#include "runtime/Subsystem.h"

namespace tessaly::script {

// The language's row of the subsystem table.
extern const runtime::Subsystem kSubsystem;

}  // namespace tessaly::script
