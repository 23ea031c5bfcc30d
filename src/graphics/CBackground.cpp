#include "graphics/CBackground.h"

#include <algorithm>
#include <cstring>

#include "graphics/BackgroundFile.h"
#include "graphics/ImageFiles.h"
#include "graphics/PictureCleanup.h"
#include "graphics/TextureTable.h"

namespace tessaly::graphics {

void CBackground::setImage(TBitmap32 image, TextureTable& textures) {
  image_ = checkedImage(std::move(image));
  makeTexture(textures);
}

void CBackground::clear(TextureTable& textures) {
  setImage({}, textures);
}

bool CBackground::loadPictureFile(const std::string& path, bool removeBack, bool smooth,
                                  TextureTable& textures) {
  clear(textures);
  TBitmap32 image;
  if (!graphics::loadPictureFile(image, path)) return false;
  cleanUpPicture(image, removeBack, smooth);
  setImage(std::move(image), textures);
  return true;
}

bool CBackground::loadBackgroundFile(const std::string& path, TextureTable& textures) {
  auto image = readBackgroundFile(path);
  if (!image) return false;
  bleedColours(*image);
  setImage(std::move(*image), textures);
  return true;
}

void CBackground::fromBitmap(TBitmap32 bitmap, bool removeBack, bool smooth, TextureTable& textures) {
  TBitmap32 image = graphics::fromBitmap(std::move(bitmap));
  cleanUpPicture(image, removeBack, smooth);
  setImage(std::move(image), textures);
}

void CBackground::alphaFromBackground(const CBackground& other, TextureTable& textures) {
  TBitmap32 image = image_;
  alphaFromBrightness(image, other.image_);
  setImage(std::move(image), textures);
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
    if (exists(i) && static_cast<std::size_t>(i) < names_.size() &&
        names_[static_cast<std::size_t>(i)] == name)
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

std::int32_t BackgroundTable::add() {
  const auto index = count();
  backgrounds_.push_back(std::make_unique<CBackground>());
  names_.resize(static_cast<std::size_t>(index));
  names_.push_back(newName(index));
  return index;
}

void BackgroundTable::dropLast(TextureTable& textures) {
  if (backgrounds_.empty()) return;
  if (backgrounds_.back()) backgrounds_.back()->freeTexture(textures);
  backgrounds_.pop_back();
  names_.resize(backgrounds_.size());
}

CBackground* BackgroundTable::slot(std::int64_t index) {
  if (index < 0 || index >= count()) return nullptr;
  const auto i = static_cast<std::size_t>(index);
  if (!backgrounds_[i]) {
    backgrounds_[i] = std::make_unique<CBackground>();
    if (i >= names_.size()) names_.resize(i + 1);
    names_[i] = newName(index);
  }
  return backgrounds_[i].get();
}

bool BackgroundTable::remove(std::int64_t index, TextureTable& textures) {
  CBackground* background = get(index);
  if (!background) return false;
  background->freeTexture(textures);
  backgrounds_[static_cast<std::size_t>(index)].reset();
  if (static_cast<std::size_t>(index) < names_.size()) names_[static_cast<std::size_t>(index)].clear();
  return true;
}

}  // namespace tessaly::graphics
