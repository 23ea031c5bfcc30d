/*
 * Installs subsystems into the runtime's installed list, whose order the stage runners then walk:
 * forward for each preparation stage, backward for each shutdown stage. One stage's work runs
 * across all subsystems before the next stage begins.
 */
#include "runtime/Subsystem.h"

#include "runtime/Runtime.h"

namespace tessaly::runtime {

void install(Runtime& rt, std::initializer_list<const Subsystem*> subsystems) {
  for (const Subsystem* subsystem : subsystems) {
    subsystem->install(rt);
    // Added only after its install returns, so a failing or throwing install leaves it out of the
    // list.
    rt.installed.push_back(subsystem);
  }
}

bool prepare(Runtime& rt, PrepareStage stage, const format::GameFile& game) {
  for (const Subsystem* subsystem : rt.installed)
    for (const PrepareWork& work : subsystem->prepare)
      if (work.stage == stage && !work.run(rt, game)) return false;
  return true;
}

// Backwards: what was made last is released first.
void shutdown(Runtime& rt, ShutdownStage stage) {
  for (auto it = rt.installed.rbegin(); it != rt.installed.rend(); ++it)
    for (const ShutdownWork& work : (*it)->shutdown)
      if (work.stage == stage) work.run(rt);
}

}  // namespace tessaly::runtime
