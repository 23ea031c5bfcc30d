/*
 * Implements background resources and their table, keeping each texture in step with its image.
 * Every image change goes through setImage, which passes the image through checkedImage and then
 * makeTexture, and makeTexture frees the old texture before making a new one. The table's dropLast
 * and remove free a background's texture before its slot goes, and slot() fills an empty slot with
 * a background that has no texture.
 */
#include "graphics/CBackground.h"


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
  // Clearing first frees the old texture, so the background is already empty when the file fails.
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
  // Transparent pixels get colours from their neighbours before the texture is made.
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
  // Working on a copy means that `other` is read unchanged even when it is this same background.
  TBitmap32 image = image_;
  alphaFromBrightness(image, other.image_);
  setImage(std::move(image), textures);
}

void CBackground::makeTexture(TextureTable& textures) {
  freeTexture(textures);
  texture_ = textures.fromImage(image_);
}

void CBackground::freeTexture(TextureTable& textures) {
  textures.free(texture_);
  texture_ = -1;
}

void BackgroundTable::load(const format::ResourceList<format::BackgroundRecord>& records) {
  // Builds the backgrounds from the records without textures; makeTextures adds them once graphics
  // are set up.
  ResourceSlots::load(records.slots, [](const format::BackgroundRecord& r) { return CBackground(r.image); });
}

void BackgroundTable::makeTextures(TextureTable& textures) {
  for (std::int32_t i = 0; i < count(); ++i)
    if (CBackground* background = get(i)) background->makeTexture(textures);
}

void BackgroundTable::dropLast(TextureTable& textures) {
  // An empty last slot has no texture to free, but the slot is dropped all the same.
  if (CBackground* last = get(count() - 1)) last->freeTexture(textures);
  ResourceSlots::dropLast();
}

CBackground* BackgroundTable::slot(std::int64_t index) {
  // An empty slot inside the table gets a new background with no texture.
  if (!exists(index)) assign(index, CBackground());
  return get(index);
}

bool BackgroundTable::remove(std::int64_t index, TextureTable& textures) {
  CBackground* background = get(index);
  if (!background) return false;
  // The texture is freed while the background can still be reached; after the slot is emptied, get
  // no longer finds it.
  background->freeTexture(textures);
  ResourceSlots::remove(index);
  forgetName(index);
  return true;
}

}  // namespace tessaly::graphics
