#include "runtime/Subsystems.h"

#include <array>

#include "datastructures/DataStructuresSubsystem.h"
#include "functions/GeneralSubsystem.h"
#include "graphics/GraphicsSubsystem.h"
#include "motion/MotionSubsystem.h"
#include "multiplayer/MultiplayerSubsystem.h"
#include "runtime/Runtime.h"
#include "script/LanguageSubsystem.h"
#include "sound/SoundSubsystem.h"
#include "world/WorldSubsystem.h"

namespace tessaly::runtime {

namespace {

// Start-up order. The world comes before motion, which plugs its phases into the step; the
// language defines the constants after every resource table is filled, since constants may
// already ask about sprites. Multiplayer plugs its network service into the world's loop.
constexpr std::array kTable = {
    &functions::kSubsystem, &graphics::kSubsystem, &world::kSubsystem,  &datastructures::kSubsystem,
    &sound::kSubsystem,     &motion::kSubsystem,   &script::kSubsystem, &multiplayer::kSubsystem,
};

}  // namespace

std::span<const Subsystem* const> subsystems() {
  return kTable;
}

void installAll(Runtime& rt) {
  for (const Subsystem* subsystem : kTable) install(rt, {subsystem});
}

}  // namespace tessaly::runtime
