#pragma once
#include <initializer_list>
#include <span>
#include <string_view>

#include "runtime/Stages.h"
#include "runtime/Subsystem.h"

namespace tessaly::runtime {

// Every subsystem, in start-up order: the one place that knows them all.
std::span<const Subsystem* const> subsystems();

// Installs every subsystem, or only the named ones (in table order), into a fresh runtime.
void install(Runtime& rt);
void install(Runtime& rt, std::initializer_list<std::string_view> names);

// Runs every installed subsystem's work of one stage in table order; false at the first failure.
bool prepare(Runtime& rt, PrepareStage stage, const format::GameFile& game);
void shutdown(Runtime& rt, ShutdownStage stage);

}  // namespace tessaly::runtime
