#pragma once
#include <cstdint>
#include <string>

#include "format/FontRecord.h"

namespace tessaly::graphics {

class SpriteSource;
class TextureTable;

// A font resource: a rendered font (glyph rectangles in one alpha texture) or a sprite font
// (each glyph an image of a sprite). Both keep per-character metrics in the record's layout.
class CFont {
 public:
  CFont() = default;
  // A rendered font as the game file or the renderer gives it, without its texture yet.
  explicit CFont(format::FontRecord record) : record_(std::move(record)) {}
  // A font whose characters from `first` (clamped to 0..255) are the images of `sprite`, one
  // per image. Proportional glyphs are as wide as their non-transparent pixels, else as the
  // image; each advances by its width plus `separation`. The sprite must exist.
  static CFont fromSprite(const SpriteSource& sprites, std::int32_t sprite, std::int32_t first, bool proportional,
                          std::int32_t separation);

  const std::string& face() const { return record_.face; }
  std::int32_t size() const { return record_.size; }
  bool bold() const { return record_.bold; }
  bool italic() const { return record_.italic; }
  std::int32_t first() const { return record_.first; }
  std::int32_t last() const { return record_.last; }
  std::int32_t sprite() const { return sprite_; }  // -1 for a rendered font
  std::int32_t texture() const { return texture_; }

  bool has(unsigned char c) const { return c >= record_.first && c <= record_.last; }
  const format::GlyphMetrics& glyph(unsigned char c) const { return record_.glyphs[c]; }
  // How far the pen moves after `c`; a character the font lacks moves it as far as the space,
  // or as the first character when the font has no space.
  std::int32_t advance(unsigned char c) const;
  // The height of every line: the one stored for the first character.
  std::int32_t lineHeight() const;

  // Only rendered fonts with a face name have a texture; a stored image of the wrong size
  // gives none.
  void makeTexture(TextureTable& textures);
  void freeTexture(TextureTable& textures);

 private:
  format::FontRecord record_;
  std::int32_t sprite_ = -1;
  std::int32_t texture_ = -1;
};

}  // namespace tessaly::graphics
