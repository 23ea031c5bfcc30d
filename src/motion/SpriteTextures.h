#pragma once
#include <cstdint>
#include <vector>

#include "graphics/SpriteSource.h"

namespace tessaly::graphics {
class TextureTable;
}

namespace tessaly::motion {

class SpriteTable;

// One texture per image of every sprite, made again whenever the images change, and the sprites
// as drawing sees them. Without a texture table (before the graphics start) no texture is made.
class SpriteTextures final : public graphics::SpriteSource {
 public:
  explicit SpriteTextures(const SpriteTable& sprites) : sprites_(sprites) {}
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  void setTextureTable(graphics::TextureTable* textures) { textures_ = textures; }
  // Frees the slot's textures, then makes one per image of the sprite in it.
  void remake(std::int32_t index);
  void makeTextures() override;
  void free(std::int32_t index);
  void freeAll();

  const script::SpriteInfo* sprite(std::int32_t index) const override;
  std::int32_t texture(std::int32_t sprite, std::int64_t image) const override;
  const format::ImageRecord* image(std::int32_t sprite, std::int64_t image) const override;

 private:
  const SpriteTable& sprites_;
  graphics::TextureTable* textures_ = nullptr;
  std::vector<std::vector<std::int32_t>> ids_;  // by sprite index, by image
};

}  // namespace tessaly::motion
