#include "runtime/Subsystems.h"

#include <array>

#include "datastructures/DataStructuresSubsystem.h"
#include "files/FilesSubsystem.h"
#include "functions/GeneralSubsystem.h"
#include "graphics/GraphicsSubsystem.h"
#include "motion/MotionSubsystem.h"
#include "particles/ParticlesSubsystem.h"
#include "multiplayer/MultiplayerSubsystem.h"
#include "runtime/Runtime.h"
#include "script/LanguageSubsystem.h"
#include "sound/SoundSubsystem.h"
#include "world/WorldSubsystem.h"

namespace tessaly::runtime {

namespace {

// Start-up order. The world comes before motion and particles, which plug their phases into the
// step, and multiplayer, which plugs its network service into the world's loop; the language
// defines the constants after every resource table is filled, since constants may already ask
// about sprites.
constexpr std::array kTable = {
    &functions::kSubsystem, &graphics::kSubsystem,  &world::kSubsystem,     &datastructures::kSubsystem,
    &sound::kSubsystem,     &motion::kSubsystem,    &files::kSubsystem,     &particles::kSubsystem,
    &multiplayer::kSubsystem, &script::kSubsystem,
};

}  // namespace

std::span<const Subsystem* const> subsystems() {
  return kTable;
}

void installAll(Runtime& rt) {
  for (const Subsystem* subsystem : kTable) install(rt, {subsystem});
}

}  // namespace tessaly::runtime
