#pragma once
#include <cstdint>

#include "world/InstanceModel.h"

namespace tessaly::world {

// The sprites and the instance bounding box, provided by the sprite and collision subsystem.
// Until one is installed no sprite exists and every box is the empty one.
class Shapes {
 public:
  virtual ~Shapes() = default;
  virtual const SpriteInfo* sprite(std::int32_t index) const = 0;  // nullptr when absent
  virtual void updateBoundingBox(CInstance& instance) const = 0;
  // The precise point test the mouse events use.
  virtual bool containsPoint(const CInstance& instance, double x, double y) const = 0;
};

}  // namespace tessaly::world
