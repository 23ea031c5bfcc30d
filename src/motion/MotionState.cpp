/*
 * Installs the motion subsystem into the runtime and gives access to its state. installMotion sets
 * up sprites first and creates MotionState with the path names. It then points the world's motion
 * phases at the state's StepMotion and registers every function family. StepMotion forwards the
 * world's per-step calls to path following and the collision phase.
 */
#include "motion/MotionState.h"

#include "motion/CollisionPhase.h"
#include "motion/MotionFamilies.h"
#include "motion/PathFollowing.h"
#include "motion/SpriteTable.h"
#include "runtime/Runtime.h"
#include "world/World.h"

namespace tessaly::motion {

bool StepMotion::followPath(Runtime& rt, world::CInstance& instance) const {
  return FollowPath(rt, instance);
}

void StepMotion::collisions(Runtime& rt) const {
  RunCollisionPhase(rt);
}

void installMotion(Runtime& rt) {
  installSprites(rt);
  rt.motion = std::make_unique<MotionState>(rt.resourceNames.names(script::ResourceNames::Paths));
  // The world keeps a plain pointer into the MotionState owned by rt.motion.
  world::world(rt).motionPhases = &rt.motion->phases;
  for (auto family : {collisionFunctions(), motionFunctions(), pathFunctions(), planningFunctions(),
                      gridFunctions(), motionActions()})
    rt.functions.registerFamily(family);
}

MotionState& motionState(Runtime& rt) {
  // Valid only after installMotion has created the state.
  return *rt.motion;
}

PathTable& paths(Runtime& rt) {
  return rt.motion->paths;
}

void loadPaths(Runtime& rt, const format::ResourceList<format::PathRecord>& records) {
  paths(rt).load(records.slots, [](const format::PathRecord& r) { return CPath(r); });
}

}  // namespace tessaly::motion
