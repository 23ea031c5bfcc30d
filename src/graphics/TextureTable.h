#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "format/ImageRecord.h"
#include "graphics/Device.h"

namespace tessaly::graphics {

// One texture of the table: the image placed in its top-left corner and the size the texture
// was made at.
struct RTexture {
  TextureHandle texture = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t textureWidth = 0;
  std::int32_t textureHeight = 0;
  bool inUse = false;
};

// Every image that reaches the screen goes through this table; ids are what sprite_get_texture
// and friends return. Without a device no texture can be made and every id is invalid.
class TextureTable {
 public:
  void setDevice(Device* device);
  // The texture size for an image: each side rounded up to a power of two, at most the device's
  // maximum. The power-of-two sizes are what game authors saw, so texture fractions match.
  std::int32_t textureSide(std::int32_t side) const;

  // A new texture for a width x height image (render targets for surfaces); -1 on failure.
  // The first free id is reused.
  std::int32_t create(std::int32_t width, std::int32_t height, bool renderTarget);
  // Fills the texture from width x height 0xAARRGGBB words with the extra edge column and row.
  bool upload(std::int32_t id, std::span<const std::uint32_t> pixels);
  // create + upload; the texture is freed again when the upload fails.
  std::int32_t fromPixels(std::int32_t width, std::int32_t height, std::span<const std::uint32_t> pixels);
  // fromPixels of a 32-bit image; -1 for an empty one.
  std::int32_t fromImage(const format::ImageRecord& image);
  // A white texture whose alpha is `alpha` (width x height bytes), as font glyphs are drawn.
  std::int32_t fromAlpha(std::int32_t width, std::int32_t height, std::span<const std::uint8_t> alpha);
  void free(std::int32_t id);
  // Forgets every texture without freeing it (the device that held them is gone).
  void clear();

  bool valid(std::int32_t id) const;
  const RTexture* get(std::int32_t id) const;  // null when invalid
  TextureHandle handle(std::int32_t id) const;  // 0 when invalid
  // Image size / texture size; 1 when the id is invalid.
  double widthFraction(std::int32_t id) const;
  double heightFraction(std::int32_t id) const;
  std::int32_t count() const { return static_cast<std::int32_t>(entries_.size()); }

 private:
  Device* device_ = nullptr;
  std::vector<RTexture> entries_;
};

// The pixels uploaded for a width x height image in a textureWidth x textureHeight texture: when
// the texture has room, one more column repeating the last one and one more row repeating the
// last row, so linear filtering at the image's edge never reaches undefined texels. Returns the
// uploaded size through `uploadWidth` and `uploadHeight`.
std::vector<std::uint32_t> withEdge(std::span<const std::uint32_t> pixels, std::int32_t width, std::int32_t height,
                                    std::int32_t textureWidth, std::int32_t textureHeight, std::int32_t& uploadWidth,
                                    std::int32_t& uploadHeight);

}  // namespace tessaly::graphics
