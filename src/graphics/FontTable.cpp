#include "graphics/FontTable.h"

#include "graphics/FontRenderer.h"
#include "graphics/TextureTable.h"

namespace tessaly::graphics {

FontTable::FontTable() = default;
FontTable::~FontTable() = default;

const CFont* FontTable::get(std::int64_t index) const {
  if (index < 0 || index >= count()) return nullptr;
  return fonts_[static_cast<std::size_t>(index)].get();
}

CFont* FontTable::get(std::int64_t index) {
  return const_cast<CFont*>(static_cast<const FontTable&>(*this).get(index));
}

std::string FontTable::name(std::int64_t index) const {
  if (!exists(index) || static_cast<std::size_t>(index) >= names_->size()) return "<undefined>";
  return (*names_)[static_cast<std::size_t>(index)];
}

std::int32_t FontTable::find(std::string_view name) const {
  for (std::int32_t i = 0; i < count(); ++i)
    if (exists(i) && static_cast<std::size_t>(i) < names_->size() && (*names_)[static_cast<std::size_t>(i)] == name)
      return i;
  return -1;
}

void FontTable::load(const format::ResourceList<format::FontRecord>& records) {
  fonts_.clear();
  names_->clear();
  for (const auto& slot : records.slots) {
    fonts_.push_back(slot.record ? std::make_unique<CFont>(*slot.record) : nullptr);
    names_->push_back(slot.record ? slot.name : std::string());
  }
}

void FontTable::makeTextures(TextureTable& textures) {
  for (auto& font : fonts_)
    if (font) font->makeTexture(textures);
  // Measuring text before the device existed may have made the default font already.
  if (default_) default_->makeTexture(textures);
}

std::int32_t FontTable::add(CFont font, TextureTable& textures) {
  const auto index = count();
  fonts_.push_back(std::make_unique<CFont>(std::move(font)));
  fonts_.back()->makeTexture(textures);
  names_->resize(static_cast<std::size_t>(index));
  names_->push_back("__newfont" + std::to_string(index));
  return index;
}

void FontTable::replace(std::int64_t index, CFont font, TextureTable& textures) {
  CFont* old = get(index);
  if (!old) return;
  old->freeTexture(textures);
  *old = std::move(font);
  old->makeTexture(textures);
}

bool FontTable::remove(std::int64_t index, TextureTable& textures) {
  CFont* font = get(index);
  if (!font) return false;
  font->freeTexture(textures);
  fonts_[static_cast<std::size_t>(index)].reset();
  if (static_cast<std::size_t>(index) < names_->size()) (*names_)[static_cast<std::size_t>(index)].clear();
  return true;
}

const CFont& FontTable::fontFor(std::int64_t index, TextureTable& textures) {
  if (const CFont* font = get(index)) return *font;
  if (!default_) {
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
