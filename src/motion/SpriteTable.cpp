#include "motion/SpriteTable.h"

#include "graphics/Graphics.h"
#include "motion/SpriteFunctions.h"
#include "script/Runtime.h"
#include "world/World.h"

namespace tessaly::motion {

const CSprite* SpriteTable::get(std::int64_t index) const {
  if (index < 0 || index >= count()) return nullptr;
  return sprites_[static_cast<std::size_t>(index)].get();
}

CSprite* SpriteTable::get(std::int64_t index) {
  return const_cast<CSprite*>(std::as_const(*this).get(index));
}

std::string SpriteTable::name(std::int64_t index) const {
  if (!exists(index) || static_cast<std::size_t>(index) >= names_.size()) return "<undefined>";
  return names_[static_cast<std::size_t>(index)];
}

std::int32_t SpriteTable::find(std::string_view name) const {
  for (std::int32_t i = 0; i < count(); ++i)
    if (exists(i) && static_cast<std::size_t>(i) < names_.size() &&
        names_[static_cast<std::size_t>(i)] == name)
      return i;
  return -1;
}

void SpriteTable::load(const format::ResourceList<format::SpriteRecord>& records) {
  sprites_.clear();
  names_.clear();
  for (const auto& slot : records.slots) {
    names_.push_back(slot.record ? slot.name : std::string());
    sprites_.push_back(slot.record ? std::make_unique<CSprite>(*slot.record) : nullptr);
  }
  textures_.remakeAll();
}

std::int32_t SpriteTable::add(CSprite sprite) {
  const std::int32_t index = count();
  names_.resize(static_cast<std::size_t>(index));
  names_.push_back("__newsprite" + std::to_string(index));
  sprites_.push_back(std::make_unique<CSprite>(std::move(sprite)));
  textures_.remake(index);
  return index;
}

void SpriteTable::dropLast() {
  if (sprites_.empty()) return;
  textures_.free(count() - 1);
  sprites_.pop_back();
  names_.resize(sprites_.size());
}

void SpriteTable::assign(std::int64_t index, CSprite sprite) {
  if (index < 0 || index >= count()) return;
  const auto i = static_cast<std::size_t>(index);
  if (i >= names_.size()) names_.resize(i + 1);
  if (!sprites_[i]) names_[i] = "__newsprite" + std::to_string(index);
  sprites_[i] = std::make_unique<CSprite>(std::move(sprite));
  textures_.remake(static_cast<std::int32_t>(index));
}

bool SpriteTable::remove(std::int64_t index) {
  if (!exists(index)) return false;
  textures_.free(static_cast<std::int32_t>(index));
  sprites_[static_cast<std::size_t>(index)].reset();
  return true;
}

void SpriteTable::imagesChanged(std::int64_t index) {
  if (exists(index)) textures_.remake(static_cast<std::int32_t>(index));
}

void installSprites(Runtime& rt) {
  rt.sprites = makeOwned<SpriteTable>(rt.resourceNames.names(script::ResourceNames::Sprites));
  world::world(rt).shapes = &rt.sprites->shapes();
  graphics::Graphics& g = graphics::graphics(rt);
  rt.sprites->textures().setTextureTable(&g.textures);
  g.sprites = &rt.sprites->textures();
  rt.functions.registerFamily(spriteFunctions());
  rt.functions.registerFamily(spriteCaptureFunctions());
}

SpriteTable& sprites(Runtime& rt) {
  return *rt.sprites;
}

}  // namespace tessaly::motion
