#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/ResourceSlots.h"

#include "format/GameFile.h"
#include "graphics/TBitmap32.h"

namespace tessaly::graphics {

class TextureTable;

// A background resource: its image and the texture made from it (-1 when none). Every change of
// the image ends with a new texture, so the two never disagree.
class CBackground {
 public:
  CBackground() = default;
  explicit CBackground(TBitmap32 image) : image_(checkedImage(std::move(image))) {}
  // A copy would share the texture; duplicates are made from the image.
  CBackground(const CBackground&) = delete;
  CBackground& operator=(const CBackground&) = delete;
  CBackground(CBackground&& other) noexcept
      : image_(std::move(other.image_)), texture_(std::exchange(other.texture_, -1)) {}

  const TBitmap32& image() const { return image_; }
  std::int32_t texture() const { return texture_; }

  void setImage(TBitmap32 image, TextureTable& textures);
  void clear(TextureTable& textures);
  // A picture file, its background removed and its edges smoothed on request. False when the
  // file is missing or no picture; the background is then empty.
  bool loadPictureFile(const std::string& path, bool removeBack, bool smooth, TextureTable& textures);
  // A background file, its transparent pixels coloured from their neighbours. False, leaving the
  // background as it was, when the file cannot be read.
  bool loadBackgroundFile(const std::string& path, TextureTable& textures);
  // Pixels taken from the screen or a surface, prepared as a picture file's.
  void fromBitmap(TBitmap32 bitmap, bool removeBack, bool smooth, TextureTable& textures);
  // The alpha multiplied by the brightness of `other`'s image.
  void alphaFromBackground(const CBackground& other, TextureTable& textures);
  // Frees the old texture and makes one from the image (none for an empty image).
  void makeTexture(TextureTable& textures);
  void freeTexture(TextureTable& textures);

 private:
  TBitmap32 image_;
  std::int32_t texture_ = -1;
};

// The backgrounds by index, whose slot operations keep the textures in step. Names live with the
// other resource names.
class BackgroundTable : public base::ResourceSlots<CBackground> {
 public:
  explicit BackgroundTable(std::vector<std::string>& names) : ResourceSlots(names, "__newbackground") {}

  // Fills the table from the game file's backgrounds (without textures).
  void load(const format::ResourceList<format::BackgroundRecord>& records);
  // Textures for every background, as the graphics start-up makes them.
  void makeTextures(TextureTable& textures);
  // Appends an empty background; gives the index.
  std::int32_t add() { return ResourceSlots::add(CBackground()); }
  // Gives up the last slot again (a load into a new background failed).
  void dropLast(TextureTable& textures);
  // The background in slot `index` (within the table), made and named as a new one when the
  // slot is empty; null outside the table.
  CBackground* slot(std::int64_t index);
  // Frees the background and empties its slot and name; false when there is none.
  bool remove(std::int64_t index, TextureTable& textures);
};

}  // namespace tessaly::graphics
