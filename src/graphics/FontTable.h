#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ResourceSlots.h"
#include "format/GameFile.h"
#include "graphics/CFont.h"

namespace tessaly::graphics {

class FontRenderer;
class TextureTable;

// The fa_ alignments; any other value acts as left or top.
enum class HAlign : std::int32_t { Left = 0, Center = 1, Right = 2 };
enum class VAlign : std::int32_t { Top = 0, Middle = 1, Bottom = 2 };

// What draw_set_font, draw_set_halign and draw_set_valign set.
struct TextState {
  std::int32_t font = -1;  // -1: the default font
  std::int32_t halign = 0;
  std::int32_t valign = 0;
};

// The fonts by index, whose slot operations keep the textures in step. Names live with the other
// resource names, where code finds them as constants.
class FontTable : public base::ResourceSlots<CFont> {
 public:
  explicit FontTable(std::vector<std::string>& names);
  ~FontTable();

  // Fills the table from the game file's fonts (without textures).
  void load(const format::ResourceList<format::FontRecord>& records);
  // Textures for every font, as the graphics start-up makes them.
  void makeTextures(TextureTable& textures);
  // Appends `font` named "__newfont" + its index and makes its texture; gives the index.
  std::int32_t add(CFont font, TextureTable& textures);
  // Puts `font` with its texture into the existing slot `index`, freeing the old font; the
  // slot keeps its name.
  void replace(std::int64_t index, CFont font, TextureTable& textures);
  // Frees the font and empties its slot and name; false when there was none.
  bool remove(std::int64_t index, TextureTable& textures);

  // The font text is drawn with: `index` when it exists, else the default font (a rendered
  // Arial 12 of the characters 32 to 127, made the first time it is needed).
  const CFont& fontFor(std::int64_t index, TextureTable& textures);
  // What renders fonts made at run time.
  FontRenderer& renderer();

 private:
  std::unique_ptr<CFont> default_;
  std::unique_ptr<FontRenderer> renderer_;
};

}  // namespace tessaly::graphics
