#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "format/GameFile.h"
#include "motion/CSprite.h"
#include "motion/InstanceShapes.h"
#include "motion/ResourceSlots.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::motion {

// The sprites by index, with the instance shapes the world sees through them.
class SpriteTable : public ResourceSlots<CSprite> {
 public:
  explicit SpriteTable(std::vector<std::string>& names) : ResourceSlots(names, "__newsprite") {}

  // Fills the table from the game file's sprites.
  void load(const format::ResourceList<format::SpriteRecord>& records);

  const world::Shapes& shapes() const { return shapes_; }
  void watchBoxes(BoxObserver* observer) { shapes_.watch(observer); }

 private:
  InstanceShapes shapes_{*this};
};

// Gives the runtime its sprite table, installs it as the world's shapes and registers the
// sprite_ functions; the world must be installed.
void installSprites(Runtime& rt);
SpriteTable& sprites(Runtime& rt);

}  // namespace tessaly::motion
