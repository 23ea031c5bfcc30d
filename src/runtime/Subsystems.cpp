#include "runtime/Subsystems.h"

#include <algorithm>
#include <array>
#include <ranges>

#include "runtime/Runtime.h"

namespace tessaly {

// Each subsystem exports its description from its own folder.
namespace functions {
extern const runtime::Subsystem kSubsystem;
}
namespace graphics {
extern const runtime::Subsystem kSubsystem;
}
namespace world {
extern const runtime::Subsystem kSubsystem;
}
namespace datastructures {
extern const runtime::Subsystem kSubsystem;
}
namespace sound {
extern const runtime::Subsystem kSubsystem;
}
namespace motion {
extern const runtime::Subsystem kSubsystem;
}
namespace script {
extern const runtime::Subsystem kSubsystem;
}
namespace files {
extern const runtime::Subsystem kSubsystem;
}

namespace runtime {

namespace {

// Start-up order. The world comes before motion, which plugs its phases into the step; graphics
// makes its textures before the sprites' in the same stage.
const std::array kTable = {
    &script::kSubsystem,         &functions::kSubsystem, &graphics::kSubsystem, &world::kSubsystem,
    &datastructures::kSubsystem, &sound::kSubsystem,     &motion::kSubsystem,   &files::kSubsystem,
};

void installOne(Runtime& rt, const Subsystem& subsystem) {
  subsystem.install(rt);
  rt.installed.push_back(&subsystem);
}

}  // namespace

std::span<const Subsystem* const> subsystems() { return kTable; }

void install(Runtime& rt) {
  for (const Subsystem* subsystem : kTable) installOne(rt, *subsystem);
}

void install(Runtime& rt, std::initializer_list<std::string_view> names) {
  for (const Subsystem* subsystem : kTable)
    if (std::ranges::find(names, subsystem->name) != names.end()) installOne(rt, *subsystem);
}

bool prepare(Runtime& rt, PrepareStage stage, const format::GameFile& game) {
  for (const Subsystem* subsystem : rt.installed)
    for (const PrepareWork& work : subsystem->prepare)
      if (work.stage == stage && !work.run(rt, game)) return false;
  return true;
}

// Backwards: what was made last is released first.
void shutdown(Runtime& rt, ShutdownStage stage) {
  for (const Subsystem* subsystem : std::views::reverse(rt.installed))
    for (const ShutdownWork& work : subsystem->shutdown)
      if (work.stage == stage) work.run(rt);
}

}  // namespace runtime

}  // namespace tessaly
