#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "format/GameFile.h"
#include "motion/CSprite.h"
#include "motion/InstanceShapes.h"
#include "base/ResourceSlots.h"
#include "motion/SpriteTextures.h"
#include "runtime/SubsystemState.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::motion {

// The sprites by index, with the instance shapes the world sees through them and the textures
// the graphics draw them with. The slot operations below keep the textures in step.
class SpriteTable : public base::ResourceSlots<CSprite>, public runtime::SubsystemState {
 public:
  explicit SpriteTable(std::vector<std::string>& names) : ResourceSlots(names, "__newsprite") {}

  // Fills the table from the game file's sprites.
  void load(const format::ResourceList<format::SpriteRecord>& records);
  std::int32_t add(CSprite sprite);
  void dropLast();
  void assign(std::int64_t index, CSprite sprite);
  bool remove(std::int64_t index);
  // Makes the textures of a sprite whose images were changed in place anew.
  void imagesChanged(std::int64_t index);
  // Textures for every sprite, as the graphics start-up makes them.
  void makeTextures() { textures_.makeTextures(); }

  const world::Shapes& shapes() const { return shapes_; }
  void watchBoxes(BoxObserver* observer) { shapes_.watch(observer); }
  SpriteTextures& textures() { return textures_; }

 private:
  InstanceShapes shapes_{*this};
  SpriteTextures textures_{*this};
};

// Gives the runtime its sprite table, installs it as the world's shapes and the graphics' sprites
// and registers the sprite_ functions; the world must be installed.
void installSprites(Runtime& rt);
SpriteTable& sprites(Runtime& rt);

}  // namespace tessaly::motion
