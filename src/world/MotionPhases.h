#pragma once
#include "world/InstanceModel.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::world {


// The parts of a step that belong to motion: following paths and the collision phase, provided
// by the motion subsystem. Until one is installed no instance follows a path and nothing collides.
class MotionPhases {
 public:
  virtual ~MotionPhases() = default;
  // Advances the instance on its path; true when it reached an end of the path.
  virtual bool followPath(Runtime& rt, CInstance& instance) const = 0;
  // Collision events of the collision pair list, with solid instances pushed back.
  virtual void collisions(Runtime& rt) const = 0;
};

}  // namespace tessaly::world
