#pragma once
#include <cstdint>

namespace tessaly::script {

class CInstance;

// What instances and drawing need to know of a sprite.
struct SpriteInfo {
  std::int32_t imageCount = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t xoffset = 0;
  std::int32_t yoffset = 0;
};

// What an instance takes from its object when it starts or changes object, and the parent chain
// its object's family follows.
struct ObjectDefaults {
  std::int32_t sprite_index = -1;
  bool solid = false;
  bool visible = true;
  std::int32_t depth = 0;
  bool persistent = false;
  std::int32_t parent_index = -1;
  std::int32_t mask_index = -1;
};

// The game's objects and sprites as instances see them. The world provides them, so the language
// holds instances without knowing the world.
class InstanceContext {
 public:
  virtual const ObjectDefaults* objectDefaults(std::int32_t objectIndex) const = 0;  // nullptr when absent
  virtual const SpriteInfo* sprite(std::int32_t index) const = 0;                    // nullptr when absent
  // Sets the instance's bounding box from its sprite or mask, position, scale and angle.
  virtual void updateBoundingBox(CInstance& instance) const = 0;

 protected:
  ~InstanceContext() = default;
};

}  // namespace tessaly::script
