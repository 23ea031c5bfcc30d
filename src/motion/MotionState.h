#pragma once
#include <string>
#include <vector>

#include "base/IdTable.h"
#include "format/GameFile.h"
#include "motion/CGrid.h"
#include "motion/CPath.h"
#include "base/ResourceSlots.h"
#include "world/MotionPhases.h"
#include "runtime/SubsystemState.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::motion {

using PathTable = base::ResourceSlots<CPath>;

// How the potential-field functions turn: the largest turn per step and the angle between two
// tries (degrees), how many steps ahead they look, and whether a stuck instance turns on the spot.
struct PotentialSettings {
  double maxrot = 30;
  double rotstep = 10;
  double ahead = 3;
  bool onspot = true;
};

// The step's path following and collision phase as the world calls them.
class StepMotion : public world::MotionPhases {
 public:
  bool followPath(Runtime& rt, script::CInstance& instance) const override;
  void collisions(Runtime& rt) const override;
};

// The motion subsystem's state beside the sprites: the paths, the planning grids and the
// potential settings, kept for the whole game.
struct MotionState : runtime::SubsystemState {
  explicit MotionState(std::vector<std::string>& pathNames) : paths(pathNames, "__newpath") {}
  PathTable paths;
  base::IdTable<CGrid> grids;
  PotentialSettings potential;
  StepMotion phases;
};

// Gives the runtime its sprites, paths and planning state, installs the world's shapes and motion
// phases and registers every function of the subsystem; the world must be installed.
void installMotion(Runtime& rt);
MotionState& motionState(Runtime& rt);
PathTable& paths(Runtime& rt);
void loadPaths(Runtime& rt, const format::ResourceList<format::PathRecord>& records);

}  // namespace tessaly::motion
