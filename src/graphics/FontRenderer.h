#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "format/FontRecord.h"

namespace tessaly::graphics {

// What a rendered font is made from. The name is Windows-1252 text like every game string.
struct FontFace {
  std::string name;
  std::int32_t size = 12;  // points at 96 dots per inch, the desktop games were made on
  bool bold = false;
  bool italic = false;
  std::int32_t first = 32;
  std::int32_t last = 127;
};

// Renders fonts from faces installed on the system. It keeps the font configuration it loaded
// (the first render loads it) for the fonts that follow.
class FontRenderer {
 public:
  FontRenderer();
  ~FontRenderer();
  FontRenderer(const FontRenderer&) = delete;
  FontRenderer& operator=(const FontRenderer&) = delete;

  // The glyph image and metrics of the characters first..last of the face (first clamped to at
  // least 0, last to at most 255), laid out in cells one pixel apart in an image whose width is
  // a power of two from 128 on and at least its height. The face is chosen by the platform's
  // font matching, so a name that is not installed still gives the closest face. When no face
  // can be loaded, or the image would be absurdly large, the record has no glyphs and no image.
  format::FontRecord render(const FontFace& face);

 private:
  struct Libraries;
  std::unique_ptr<Libraries> libraries_;
};

}  // namespace tessaly::graphics
