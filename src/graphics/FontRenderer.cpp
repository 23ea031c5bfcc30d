#include "graphics/FontRenderer.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "base/Cp1252.h"

namespace tessaly::graphics {

namespace {

constexpr int kDotsPerInch = 96;
// Past this the glyph image would not fit any texture; such a font is left without glyphs.
constexpr int kMaxImageSide = 4096;

struct Face {
  FT_Face handle = nullptr;
  ~Face() {
    if (handle) FT_Done_Face(handle);
  }
};

struct MatchedFile {
  std::string path;
  int index = 0;
  bool embolden = false;  // bold asked for but the face found is not: thicken the outlines
  bool slant = false;     // likewise for italic
};

std::optional<MatchedFile> matchFace(FcConfig* config, const FontFace& face) {
  FcPattern* pattern = FcPatternCreate();
  const std::string family = base::cp1252ToUtf8(face.name);
  if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, face.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, face.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<MatchedFile> found;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    found.emplace();
    found->path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &found->index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    found->embolden = face.bold && weight < FC_WEIGHT_DEMIBOLD;
    found->slant = face.italic && slant == FC_SLANT_ROMAN;
  }
  FcPatternDestroy(match);
  return found;
}

// One character's coverage and its A, B and C widths (A = offset, A + B + C = advance).
struct Glyph {
  int a = 0;
  int b = 0;
  int advance = 0;
  int top = 0;  // rows of the bitmap above the baseline
  int rows = 0;
  std::vector<std::uint8_t> coverage;  // b x rows
  int x = 0;
  int y = 0;
};

Glyph renderGlyph(FT_Face face, char32_t codePoint, const MatchedFile& file) {
  Glyph g;
  // A character the face lacks gets the face's missing-glyph shape, as the old rasteriser drew.
  if (FT_Load_Glyph(face, FT_Get_Char_Index(face, codePoint), FT_LOAD_DEFAULT) != 0) return g;
  FT_GlyphSlot slot = face->glyph;
  if (file.slant) FT_GlyphSlot_Oblique(slot);
  if (file.embolden) FT_GlyphSlot_Embolden(slot);
  g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
  const FT_Bitmap& bitmap = slot->bitmap;
  g.a = slot->bitmap_left;
  g.b = static_cast<int>(bitmap.width);
  g.top = slot->bitmap_top;
  g.rows = static_cast<int>(bitmap.rows);
  g.coverage.reserve(static_cast<std::size_t>(g.b) * static_cast<std::size_t>(g.rows));
  const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  for (int row = 0; row < g.rows; ++row) {
    const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    for (int column = 0; column < g.b; ++column)
      g.coverage.push_back(mono ? ((line[column / 8] >> (7 - column % 8)) & 1) * 255 : line[column]);
  }
  return g;
}

// The line height and the baseline's distance from a cell's top. The old rasteriser measured
// lines by the face's Windows ascent and descent, which these tables carry for faces made to
// replace the old ones.
void lineMetrics(FT_Face face, int& height, int& ascent) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && face->units_per_EM > 0 && os2->usWinAscent + os2->usWinDescent > 0) {
    const double scale = static_cast<double>(face->size->metrics.y_ppem) / face->units_per_EM;
    height = static_cast<int>(std::lround((os2->usWinAscent + os2->usWinDescent) * scale));
    ascent = height - static_cast<int>(std::lround(os2->usWinDescent * scale));
    return;
  }
  ascent = static_cast<int>(face->size->metrics.ascender >> 6);
  height = ascent - static_cast<int>(face->size->metrics.descender >> 6);
}

// Places the cells left to right, one pixel apart, wrapping to a new row h + 1 lower; gives the
// image height.
int placeCells(std::vector<Glyph>& glyphs, int width, int h) {
  int x = 0;
  int y = 0;
  for (Glyph& g : glyphs) {
    const int cell = g.b + 1;
    if (x > 0 && x + cell >= width) {
      x = 0;
      y += h + 1;
    }
    g.x = x;
    g.y = y;
    x += cell + 1;
  }
  return y + h + 1;
}

}  // namespace

// The libraries' own state, so that no process-wide font configuration is loaded or left behind.
struct FontRenderer::Libraries {
  FT_Library freetype = nullptr;
  FcConfig* config = nullptr;
  Libraries() {
    if (FT_Init_FreeType(&freetype) != 0) freetype = nullptr;
    config = FcInitLoadConfigAndFonts();
  }
  ~Libraries() {
    if (config) FcConfigDestroy(config);
    if (freetype) FT_Done_FreeType(freetype);
  }
};

FontRenderer::FontRenderer() = default;
FontRenderer::~FontRenderer() = default;

format::FontRecord FontRenderer::render(const FontFace& request) {
  format::FontRecord font;
  font.face = request.name;
  font.size = request.size;
  font.bold = request.bold;
  font.italic = request.italic;
  font.first = std::max(request.first, 0);
  font.last = std::min(request.last, 255);

  if (!libraries_) libraries_ = std::make_unique<Libraries>();
  if (!libraries_->freetype || !libraries_->config) return font;
  const std::optional<MatchedFile> file = matchFace(libraries_->config, request);
  Face face;
  if (!file || FT_New_Face(libraries_->freetype, file->path.c_str(), file->index, &face.handle) != 0) return font;
  const double points = std::clamp(static_cast<double>(request.size), 1.0, 4096.0);
  if (FT_Set_Char_Size(face.handle, 0, static_cast<FT_F26Dot6>(points * 64), kDotsPerInch, kDotsPerInch) != 0)
    return font;
  int h = 0;
  int ascent = 0;
  lineMetrics(face.handle, h, ascent);
  if (h <= 0 || h > kMaxImageSide) return font;

  std::vector<Glyph> glyphs;
  int widest = 0;
  for (int c = font.first; c <= font.last; ++c) {
    glyphs.push_back(renderGlyph(face.handle, base::cp1252CodePoint(static_cast<unsigned char>(c)), *file));
    widest = std::max(widest, glyphs.back().b + 1);
  }
  int width = 128;
  int height = placeCells(glyphs, width, h);
  // A cell wider than the image would be cut off, so the image is widened for it too.
  while (width < height || width < widest) {
    width *= 2;
    if (width > kMaxImageSide) return font;
    height = placeCells(glyphs, width, h);
  }

  font.textureWidth = width;
  font.textureHeight = height;
  font.alpha.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    font.glyphs[static_cast<std::size_t>(font.first) + i] = {g.x, g.y, g.b + 1, h, g.advance, g.a};
    for (int row = 0; row < g.rows; ++row) {
      const int y = ascent - g.top + row;
      if (y < 0 || y >= h) continue;
      for (int column = 0; column < g.b; ++column) {
        const std::size_t to = static_cast<std::size_t>(g.y + y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(g.x + column);
        font.alpha[to] = g.coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(g.b) +
                                    static_cast<std::size_t>(column)];
      }
    }
  }
  return font;
}

}  // namespace tessaly::graphics
