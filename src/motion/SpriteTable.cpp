/*
 * Wraps each ResourceSlots change in the matching texture work, so every added, assigned, removed
 * or changed slot frees or remakes its textures. installSprites connects the table to the runtime,
 * the world and the graphics.
 */
#include "motion/SpriteTable.h"

#include "graphics/Graphics.h"
#include "motion/SpriteFunctions.h"
#include "runtime/Runtime.h"
#include "world/World.h"

namespace tessaly::motion {

void SpriteTable::load(const format::ResourceList<format::SpriteRecord>& records) {
  ResourceSlots::load(records.slots, [](const format::SpriteRecord& r) { return CSprite(r); });
  textures_.remakeAll();
}

std::int32_t SpriteTable::add(CSprite sprite) {
  const std::int32_t index = ResourceSlots::add(std::move(sprite));
  textures_.remake(index);
  return index;
}

void SpriteTable::dropLast() {
  if (count() == 0) return;
  // The textures are freed first, while count() - 1 still names the slot being dropped.
  textures_.free(count() - 1);
  ResourceSlots::dropLast();
}

void SpriteTable::assign(std::int64_t index, CSprite sprite) {
  if (index < 0 || index >= count()) return;
  ResourceSlots::assign(index, std::move(sprite));
  textures_.remake(static_cast<std::int32_t>(index));
}

bool SpriteTable::remove(std::int64_t index) {
  if (!exists(index)) return false;
  // The textures go before the slot, while exists still holds for the index.
  textures_.free(static_cast<std::int32_t>(index));
  return ResourceSlots::remove(index);
}

void SpriteTable::imagesChanged(std::int64_t index) {
  if (exists(index)) textures_.remake(static_cast<std::int32_t>(index));
}

void installSprites(Runtime& rt) {
  rt.sprites = std::make_unique<SpriteTable>(rt.resourceNames.names(script::ResourceNames::Sprites));
  // The world and the graphics both keep pointers into the table now owned by rt.sprites.
  world::world(rt).shapes = &rt.sprites->shapes();
  graphics::Graphics& g = graphics::graphics(rt);
  // Once the texture table is set, later add and remake calls create textures instead of skipping
  // them.
  rt.sprites->textures().setTextureTable(&g.textures);
  g.sprites = &rt.sprites->textures();
  rt.functions.registerFamily(spriteFunctions());
  rt.functions.registerFamily(spriteCaptureFunctions());
}

SpriteTable& sprites(Runtime& rt) {
  // This does not check for null; installSprites must have run first.
  return *rt.sprites;
}

}  // namespace tessaly::motion
