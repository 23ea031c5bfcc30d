/*
 * Keeps ids_, the texture ids of each sprite slot, one per image, made from textures_. remake and
 * free keep it in step with the table, and the drawing queries answer from it.
 */
#include "motion/SpriteTextures.h"

#include "graphics/TextureTable.h"
#include "motion/SpriteTable.h"

namespace tessaly::motion {

void SpriteTextures::remake(std::int32_t index) {
  // Freeing first releases the old ids even when the slot is now empty or no texture table is set.
  free(index);
  const CSprite* sprite = sprites_.get(index);
  if (!sprite || !textures_) return;
  // ids_ grows on demand, and slots without textures hold empty vectors.
  if (static_cast<std::size_t>(index) >= ids_.size()) ids_.resize(static_cast<std::size_t>(index) + 1);
  std::vector<std::int32_t>& ids = ids_[static_cast<std::size_t>(index)];
  for (const Image& image : sprite->images()) ids.push_back(textures_->fromImage(image));
}

void SpriteTextures::makeTextures() {
  freeAll();
  for (std::int32_t i = 0; i < sprites_.count(); ++i) remake(i);
}

void SpriteTextures::free(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= ids_.size()) return;
  std::vector<std::int32_t>& ids = ids_[static_cast<std::size_t>(index)];
  if (textures_)
    for (std::int32_t id : ids) textures_->free(id);
  ids.clear();
}

void SpriteTextures::freeAll() {
  for (std::size_t i = 0; i < ids_.size(); ++i) free(static_cast<std::int32_t>(i));
  // Each slot's textures are freed before the outer vector is cleared.
  ids_.clear();
}

const script::SpriteInfo* SpriteTextures::sprite(std::int32_t index) const {
  const CSprite* s = sprites_.get(index);
  return s ? &s->info() : nullptr;
}

std::int32_t SpriteTextures::texture(std::int32_t sprite, std::int64_t image) const {
  // Gives -1 when the sprite is gone or has no textures.
  if (!sprites_.exists(sprite) || static_cast<std::size_t>(sprite) >= ids_.size()) return -1;
  const std::vector<std::int32_t>& ids = ids_[static_cast<std::size_t>(sprite)];
  if (ids.empty()) return -1;
  const auto n = static_cast<std::int64_t>(ids.size());
  // The image index wraps in both directions. With 3 images, -1 becomes ((-1 % 3) + 3) % 3 = 2,
  // and 7 becomes 1.
  return ids[static_cast<std::size_t>(((image % n) + n) % n)];
}

const format::ImageRecord* SpriteTextures::image(std::int32_t sprite, std::int64_t image) const {
  const CSprite* s = sprites_.get(sprite);
  return s ? s->image(image) : nullptr;
}

}  // namespace tessaly::motion
