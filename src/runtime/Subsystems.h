#pragma once
#include <span>

#include "runtime/Subsystem.h"

namespace tessaly::runtime {

// Every subsystem, in start-up order: the one place that knows them all.
std::span<const Subsystem* const> subsystems();

// Installs every subsystem of the table into a fresh runtime.
void installAll(Runtime& rt);

}  // namespace tessaly::runtime
