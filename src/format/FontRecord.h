#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "base/CStream.h"

namespace tessaly::format {

inline constexpr std::int32_t kFontVersion = 800;

struct GlyphMetrics {
  std::int32_t x = 0;  // glyph rectangle in the texture
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t advance = 0;  // pen movement after the character
  std::int32_t offset = 0;   // horizontal offset of the glyph from the pen

  bool operator==(const GlyphMetrics&) const = default;
};

// A rendered font: metrics for every character code and one alpha-only glyph texture. `alpha` is
// kept exactly as stored (normally textureWidth x textureHeight bytes, row by row); the runtime
// checks its size before making a texture of it.
struct FontRecord {
  std::string face;
  std::int32_t size = 12;
  bool bold = false;
  bool italic = false;
  std::int32_t first = 32;
  std::int32_t last = 128;
  std::array<GlyphMetrics, 256> glyphs{};
  std::int32_t textureWidth = 0;
  std::int32_t textureHeight = 0;
  base::Bytes alpha;

  bool operator==(const FontRecord&) const = default;
};

void read(base::CStream& s, FontRecord& record);
void write(base::CStream& s, const FontRecord& record);

}  // namespace tessaly::format
