/*
 * Builds and queries font resources. fromSprite turns each image of a sprite into glyph metrics
 * for a run of character codes, optionally trimmed to the visible pixels. advance and lineHeight
 * read those metrics back, with fallbacks for missing characters. makeTexture and freeTexture
 * manage one texture handle per font in a TextureTable, and only rendered fonts with a face name
 * get one.
 */
#include "graphics/CFont.h"

#include <algorithm>

#include "graphics/SpriteSource.h"
#include "graphics/TextureTable.h"

namespace tessaly::graphics {

namespace {

// Columns and rows of the pixels that are not fully transparent; empty (width 0) when none is.
format::GlyphMetrics visibleBox(const format::ImageRecord& image) {
  // Bounds start inverted (left at the width, right at -1) so the first visible pixel sets them;
  // right still at -1 afterwards means none was found.
  std::int32_t left = image.width;
  std::int32_t right = -1;
  std::int32_t top = image.height;
  const std::int64_t pixels = format::pixelCount(image);
  // Pixels are 4 bytes each and the fourth byte is tested; the loop also stops early if the byte
  // buffer is shorter than the pixel count implies.
  for (std::int64_t i = 0; i < pixels && static_cast<std::size_t>(i) * 4 + 3 < image.pixels.size(); ++i) {
    if (image.pixels[static_cast<std::size_t>(i) * 4 + 3] == 0) continue;
    const auto column = static_cast<std::int32_t>(i % image.width);
    left = std::min(left, column);
    right = std::max(right, column);
    top = std::min(top, static_cast<std::int32_t>(i / image.width));
  }
  if (right < 0) return {};
  // Only x, the top row and the width are found here; the caller sets the height from the sprite.
  // Visible columns 3..6, for example, give x 3 and width 4.
  return {left, top, right - left + 1, 0, 0, 0};
}

}  // namespace

CFont CFont::fromSprite(const SpriteSource& sprites, std::int32_t sprite, std::int32_t first, bool proportional,
                        std::int32_t separation) {
  CFont font;
  font.sprite_ = sprite;
  const script::SpriteInfo* view = sprites.sprite(sprite);
  // Without the sprite, images is 0 and last becomes first - 1, so the loop fills no glyph and
  // has() is false for every code.
  const std::int32_t images = view ? view->imageCount : 0;
  font.record_.first = std::clamp(first, 0, 255);
  // Codes past 255 are dropped: 300 images starting at 32 fill only 32..255.
  font.record_.last = std::min(font.record_.first + images - 1, 255);
  for (std::int32_t c = font.record_.first; c <= font.record_.last; ++c) {
    format::GlyphMetrics whole{0, 0, view->width, 0, 0, 0};
    const format::ImageRecord* image = sprites.image(sprite, c - font.record_.first);
    format::GlyphMetrics g = proportional && image ? visibleBox(*image) : whole;
    g.height = view->height;
    // With x 3, width 4 and separation 1 this gives advance 5 and offset -3; a fully transparent
    // image has width 0 and advances by the separation alone.
    g.advance = g.width + separation;
    g.offset = -g.x;
    font.record_.glyphs[static_cast<std::size_t>(c)] = g;
  }
  return font;
}

std::int32_t CFont::advance(unsigned char c) const {
  if (has(c)) return record_.glyphs[c].advance;
  if (has(' ')) return record_.glyphs[' '].advance;
  return record_.first >= 0 && record_.first <= 255 ? record_.glyphs[static_cast<std::size_t>(record_.first)].advance
                                                     : 0;
}

std::int32_t CFont::lineHeight() const {
  return record_.first >= 0 && record_.first <= 255 ? record_.glyphs[static_cast<std::size_t>(record_.first)].height
                                                     : 0;
}

void CFont::makeTexture(TextureTable& textures) {
  // Freeing first means a repeated call replaces the earlier handle; sprite fonts and records
  // without a face are left with texture -1.
  freeTexture(textures);
  if (sprite_ >= 0 || record_.face.empty()) return;
  texture_ = textures.fromAlpha(record_.textureWidth, record_.textureHeight, record_.alpha);
}

void CFont::freeTexture(TextureTable& textures) {
  textures.free(texture_);
  texture_ = -1;
}

}  // namespace tessaly::graphics
