/*
 * Wraps the resource slots so that every font put in or taken out also gets its texture made or
 * freed. A lazily created renderer builds fonts at run time. A lazily rendered default font stands
 * in for any index without a font.
 */
#include "graphics/FontTable.h"

#include "graphics/FontRenderer.h"
#include "graphics/TextureTable.h"

namespace tessaly::graphics {

FontTable::FontTable(std::vector<std::string>& names) : ResourceSlots(names, "__newfont") {}
FontTable::~FontTable() = default;

void FontTable::load(const format::ResourceList<format::FontRecord>& records) {
  ResourceSlots::load(records.slots, [](const format::FontRecord& r) { return CFont(r); });
}

void FontTable::makeTextures(TextureTable& textures) {
  // get gives null for empty slots, and those are skipped.
  for (std::int32_t i = 0; i < count(); ++i)
    if (CFont* font = get(i)) font->makeTexture(textures);
  // Measuring text before the device existed may have made the default font already.
  if (default_) default_->makeTexture(textures);
}

std::int32_t FontTable::add(CFont font, TextureTable& textures) {
  const std::int32_t index = ResourceSlots::add(std::move(font));
  get(index)->makeTexture(textures);
  return index;
}

void FontTable::replace(std::int64_t index, CFont font, TextureTable& textures) {
  CFont* old = get(index);
  if (!old) return;
  // The old texture is freed while `old` still owns it; after the move-assignment it would be
  // unreachable.
  old->freeTexture(textures);
  *old = std::move(font);
  old->makeTexture(textures);
}

bool FontTable::remove(std::int64_t index, TextureTable& textures) {
  CFont* font = get(index);
  if (!font) return false;
  font->freeTexture(textures);
  ResourceSlots::remove(index);
  // The name is cleared as well, so the index no longer resolves as a font name.
  forgetName(index);
  return true;
}

const CFont& FontTable::fontFor(std::int64_t index, TextureTable& textures) {
  if (const CFont* font = get(index)) return *font;
  if (!default_) {
    // It is created once and kept for every later missing index.
    default_ = std::make_unique<CFont>(renderer().render(FontFace{"Arial", 12, false, false, 32, 127}));
    default_->makeTexture(textures);
  }
  return *default_;
}

FontRenderer& FontTable::renderer() {
  if (!renderer_) renderer_ = std::make_unique<FontRenderer>();
  return *renderer_;
}

}  // namespace tessaly::graphics
