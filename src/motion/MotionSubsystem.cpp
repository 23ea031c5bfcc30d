#include "format/GameFile.h"
#include "motion/MotionState.h"
#include "motion/SpriteTable.h"
#include "runtime/Runtime.h"
#include "runtime/Subsystem.h"

namespace tessaly::motion {

namespace {

// The loader has read every resource by now: constants may already ask about sprites.
bool loadResources(Runtime& rt, const format::GameFile& game) {
  sprites(rt).load(game.sprites);
  loadPaths(rt, game.paths);
  return true;
}

// After the backgrounds', before the fonts' textures.
bool makeSpriteTextures(Runtime& rt, const format::GameFile&) {
  if (rt.session.device) sprites(rt).makeTextures();
  return true;
}

constexpr runtime::PrepareWork kPrepare[] = {
    {runtime::PrepareStage::LoadResources, loadResources},
    {runtime::PrepareStage::PrepareGraphics, makeSpriteTextures},
};

}  // namespace

extern const runtime::Subsystem kSubsystem{"motion", installMotion, kPrepare, {}};

}  // namespace tessaly::motion
