#include "graphics/CBackground.h"

#include <algorithm>
#include <cstring>

#include "graphics/TextureTable.h"

namespace tessaly::graphics {

void CBackground::setImage(format::ImageRecord image, TextureTable& textures) {
  image_ = std::move(image);
  makeTexture(textures);
}

void CBackground::makeTexture(TextureTable& textures) {
  freeTexture(textures);
  if (format::pixelCount(image_) <= 0) return;
  std::vector<std::uint32_t> words(static_cast<std::size_t>(format::pixelCount(image_)));
  std::memcpy(words.data(), image_.pixels.data(), std::min(image_.pixels.size(), words.size() * 4));
  texture_ = textures.fromPixels(image_.width, image_.height, words);
}

void CBackground::freeTexture(TextureTable& textures) {
  textures.free(texture_);
  texture_ = -1;
}

const CBackground* BackgroundTable::get(std::int64_t index) const {
  if (index < 0 || index >= count()) return nullptr;
  return backgrounds_[static_cast<std::size_t>(index)].get();
}

CBackground* BackgroundTable::get(std::int64_t index) {
  return const_cast<CBackground*>(static_cast<const BackgroundTable&>(*this).get(index));
}

std::string BackgroundTable::name(std::int64_t index) const {
  if (!exists(index) || static_cast<std::size_t>(index) >= names_.size()) return "<undefined>";
  return names_[static_cast<std::size_t>(index)];
}

std::int32_t BackgroundTable::find(std::string_view name) const {
  for (std::int32_t i = 0; i < count(); ++i)
    if (exists(i) && static_cast<std::size_t>(i) < names_.size() && names_[static_cast<std::size_t>(i)] == name)
      return i;
  return -1;
}

void BackgroundTable::load(const format::ResourceList<format::BackgroundRecord>& records) {
  backgrounds_.clear();
  for (const auto& slot : records.slots)
    backgrounds_.push_back(slot.record ? std::make_unique<CBackground>(slot.record->image) : nullptr);
}

void BackgroundTable::makeTextures(TextureTable& textures) {
  for (auto& background : backgrounds_)
    if (background) background->makeTexture(textures);
}

std::int32_t BackgroundTable::add(std::unique_ptr<CBackground> background) {
  const auto index = count();
  backgrounds_.push_back(std::move(background));
  names_.resize(static_cast<std::size_t>(index));
  names_.push_back("__newbackground" + std::to_string(index));
  return index;
}

}  // namespace tessaly::graphics
