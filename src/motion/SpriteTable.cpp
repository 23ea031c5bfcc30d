#include "motion/SpriteTable.h"

#include "motion/SpriteFunctions.h"
#include "script/Runtime.h"
#include "world/World.h"

namespace tessaly::motion {

void SpriteTable::load(const format::ResourceList<format::SpriteRecord>& records) {
  ResourceSlots::load(records.slots, [](const format::SpriteRecord& r) { return CSprite(r); });
}

void installSprites(Runtime& rt) {
  rt.sprites = makeOwned<SpriteTable>(rt.resourceNames.names(script::ResourceNames::Sprites));
  world::world(rt).shapes = &rt.sprites->shapes();
  rt.functions.registerFamily(spriteFunctions());
}

SpriteTable& sprites(Runtime& rt) {
  return *rt.sprites;
}

}  // namespace tessaly::motion
