#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "format/GameFile.h"
#include "motion/CSprite.h"
#include "motion/InstanceShapes.h"
#include "motion/SpriteTextures.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::motion {

// The sprites by index. A slot may be empty; names live with the other resource names, where
// code finds them as constants.
class SpriteTable {
 public:
  explicit SpriteTable(std::vector<std::string>& names) : names_(names) {}
  SpriteTable(const SpriteTable&) = delete;
  SpriteTable& operator=(const SpriteTable&) = delete;

  bool exists(std::int64_t index) const { return get(index) != nullptr; }
  const CSprite* get(std::int64_t index) const;
  CSprite* get(std::int64_t index);
  std::string name(std::int64_t index) const;      // "<undefined>" when absent
  std::int32_t find(std::string_view name) const;  // -1 when no sprite has it
  std::int32_t count() const { return static_cast<std::int32_t>(sprites_.size()); }

  // Fills the table from the game file's sprites.
  void load(const format::ResourceList<format::SpriteRecord>& records);
  // Appends `sprite` named "__newsprite" + its index; gives the index.
  std::int32_t add(CSprite sprite);
  // Gives up the last slot again (a load into a new sprite failed).
  void dropLast();
  // Puts `sprite` into slot `index` (within the table), whether it was empty or not.
  void assign(std::int64_t index, CSprite sprite);
  bool remove(std::int64_t index);
  // Makes the textures of a sprite whose images were changed in place anew.
  void imagesChanged(std::int64_t index);
  // Textures for every sprite, as the graphics start-up makes them.
  void makeTextures() { textures_.remakeAll(); }

  const world::Shapes& shapes() const { return shapes_; }
  SpriteTextures& textures() { return textures_; }

 private:
  std::vector<std::unique_ptr<CSprite>> sprites_;
  std::vector<std::string>& names_;
  InstanceShapes shapes_{*this};
  SpriteTextures textures_{*this};
};

// Gives the runtime its sprite table, installs it as the world's shapes and the graphics' sprites
// and registers the sprite_ functions; the world must be installed.
void installSprites(Runtime& rt);
SpriteTable& sprites(Runtime& rt);

}  // namespace tessaly::motion
