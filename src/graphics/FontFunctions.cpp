/*
 * Implements the font script functions on the graphics font table and lists them in a registration
 * table. Queries look the font up by its first argument. Adding and replacing fonts either renders
 * a system face through the table's renderer or builds a font from a sprite. A missing font or
 * sprite is reported as an action error and leaves the result unset.
 */
#include <optional>

#include "graphics/FontRenderer.h"
#include "graphics/TextArguments.h"
#include "graphics/TextFamilies.h"

namespace tessaly::graphics {

namespace {

using script::realArg;
using script::Call;
using script::RValue;

constexpr const char* kNoFontToReplace = "Trying to replace non-existing font.";

// Null when the index has no font, which the query handlers below rely on.
const CFont* existing(Call& call) { return graphicsOf(call).fonts.get(intArg(call, 0)); }

void font_exists(Call& call, RValue& result) { result.setReal(existing(call) ? 1 : 0); }
void font_get_name(Call& call, RValue& result) {
  result.setString(script::RString(graphicsOf(call).fonts.name(intArg(call, 0))));
}
void font_get_fontname(Call& call, RValue& result) {
  const CFont* font = existing(call);
  result.setString(script::RString(font ? font->face() : std::string()));
}

// The numeric queries: -1 for a font that does not exist.
template <std::int32_t (*Field)(const CFont&)>
void fontQuery(Call& call, RValue& result) {
  const CFont* font = existing(call);
  // Missing fonts give -1 rather than an error, so a script can probe indices freely.
  result.setReal(font ? Field(*font) : -1);
}
std::int32_t sizeOf(const CFont& f) { return f.size(); }
std::int32_t boldOf(const CFont& f) { return f.bold() ? 1 : 0; }
std::int32_t italicOf(const CFont& f) { return f.italic() ? 1 : 0; }
std::int32_t firstOf(const CFont& f) { return f.first(); }
std::int32_t lastOf(const CFont& f) { return f.last(); }

// A rendered font from the arguments name, size, bold, italic, first, last starting at `i`.
CFont renderedArg(Call& call, int i) {
  // The six arguments are name, size, bold, italic, first and last, so font_add passes 0 and
  // font_replace passes 1 to skip the index.
  return CFont(graphicsOf(call).fonts.renderer().render(FontFace{std::string(script::textArg(call, i)),
                                                                  intArg(call, i + 1), flagArg(call, i + 2),
                                                                  flagArg(call, i + 3), intArg(call, i + 4),
                                                                  intArg(call, i + 5)}));
}

// The sprite font of the arguments spr, first, prop, sep starting at `i`; none (reported with
// `message`) when the sprite does not exist.
std::optional<CFont> spriteFontArg(Call& call, int i, const char* message) {
  const SpriteSource* sprites = graphicsOf(call).sprites;
  const std::int32_t sprite = intArg(call, i);
  // A missing sprite source counts the same as a missing sprite.
  if (!sprites || !sprites->sprite(sprite)) {
    script::ReportActionError(call.rt, message, false);
    return std::nullopt;
  }
  return CFont::fromSprite(*sprites, sprite, intArg(call, i + 1), flagArg(call, i + 2), intArg(call, i + 3));
}

void font_add(Call& call, RValue& result) {
  Graphics& g = graphicsOf(call);
  // The result is the new font's index.
  result.setReal(g.fonts.add(renderedArg(call, 0), g.textures));
}

void font_add_sprite(Call& call, RValue& result) {
  Graphics& g = graphicsOf(call);
  // When the sprite is missing, the result stays unset.
  if (std::optional<CFont> font = spriteFontArg(call, 0, "Trying to create font from non-existing sprite."))
    result.setReal(g.fonts.add(std::move(*font), g.textures));
}

void font_replace(Call& call, RValue& result) {
  Graphics& g = graphicsOf(call);
  // The slot is checked before anything is rendered, so nothing is built for a missing font.
  if (!existing(call)) {
    script::ReportActionError(call.rt, kNoFontToReplace, false);
    return;
  }
  g.fonts.replace(intArg(call, 0), renderedArg(call, 1), g.textures);
  result.setReal(1);
}

void font_replace_sprite(Call& call, RValue& result) {
  Graphics& g = graphicsOf(call);
  if (!existing(call)) {
    script::ReportActionError(call.rt, kNoFontToReplace, false);
    return;
  }
  // The sprite arguments start after the font index, at argument 1.
  std::optional<CFont> font = spriteFontArg(call, 1, "Trying to replace font from non-existing sprite.");
  if (!font) return;
  g.fonts.replace(intArg(call, 0), std::move(*font), g.textures);
  result.setReal(1);
}

void font_delete(Call& call, RValue& result) {
  Graphics& g = graphicsOf(call);
  // remove returns false for an empty or out-of-range slot.
  if (!g.fonts.remove(intArg(call, 0), g.textures)) {
    script::ReportActionError(call.rt, "Trying to delete non-existing font.", false);
    return;
  }
  result.setReal(1);
}

constexpr script::FunctionSpec kFunctions[] = {
    {"font_exists", font_exists, 1},
    {"font_name", font_get_name, 1},
    {"font_get_name", font_get_name, 1},
    {"font_get_fontname", font_get_fontname, 1},
    {"font_get_size", fontQuery<sizeOf>, 1},
    {"font_get_bold", fontQuery<boldOf>, 1},
    {"font_get_italic", fontQuery<italicOf>, 1},
    {"font_get_first", fontQuery<firstOf>, 1},
    {"font_get_last", fontQuery<lastOf>, 1},
    {"font_add", font_add, 6},
    {"font_add_sprite", font_add_sprite, 4},
    {"font_replace", font_replace, 7},
    {"font_replace_sprite", font_replace_sprite, 5},
    {"font_delete", font_delete, 1},
};

}  // namespace

std::span<const script::FunctionSpec> fontFunctions() { return kFunctions; }

}  // namespace tessaly::graphics
