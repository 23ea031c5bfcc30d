/*
 * Connects the sprite, background and surface drawing functions to the quad code. Each function
 * first resolves its resource into a DrawSource, reporting a missing one. It then runs one
 * argument variant that reads its arguments from a fixed offset and calls drawTextureQuad or
 * drawTiledOverRoom. A table of nine variants times three resource kinds gives the 27 functions
 * registered.
 */
#include "graphics/ResourceDrawing.h"

#include <array>

#include "graphics/DrawArguments.h"
#include "graphics/DrawFamilies.h"
#include "script/ErrorReport.h"
#include "runtime/Runtime.h"

namespace tessaly::graphics {

std::optional<DrawSource> spriteSource(const Graphics& g, std::int64_t sprite, std::int64_t image) {
  // Ids outside 0 to INT32_MAX, or a Graphics without sprites, are treated as missing rather than
  // cast.
  const SpriteView* view = g.sprites && sprite >= 0 && sprite <= INT32_MAX
                               ? g.sprites->sprite(static_cast<std::int32_t>(sprite))
                               : nullptr;
  if (!view) return std::nullopt;
  // The sprite's offsets become the origin, so the sprite's offset point lands on the anchor.
  return DrawSource{g.sprites->texture(static_cast<std::int32_t>(sprite), image),
                    static_cast<double>(view->xoffset), static_cast<double>(view->yoffset)};
}

std::optional<DrawSource> backgroundSource(const Graphics& g, std::int64_t background) {
  const CBackground* b = g.backgrounds.get(background);
  if (!b) return std::nullopt;
  // Backgrounds have no origin, so it stays 0, 0.
  return DrawSource{b->texture()};
}

std::optional<DrawSource> surfaceSource(const Graphics& g, std::int64_t surface) {
  const Surface* s = g.surfaces.get(surface);
  if (!s) return std::nullopt;
  // Surfaces also draw from their top-left corner.
  return DrawSource{s->texture};
}

void drawWhole(Graphics& g, const DrawSource& source, double x, double y) {
  // The placement gets scale 1 and angle 0 from QuadPlacement's defaults, and QuadColours{} makes
  // every corner white.
  drawTextureQuad(g, source.texture, wholeImage(g, source.texture), {x, y, source.xorigin, source.yorigin},
                  QuadColours{});
}

void drawTiledOverRoom(Graphics& g, const DrawSource& source, double x, double y, double xscale,
                       double yscale, std::uint32_t colour) {
  // The tile area is the room rectangle from 0, 0, with tiling on in both directions.
  drawTextureTiled(g, source.texture, {x, y, source.xorigin, source.yorigin, xscale, yscale},
                   QuadColours::all(colour), {0, 0, g.roomSize.width, g.roomSize.height});
}

namespace {

using script::Call;
using script::RValue;

// The arguments of each variant start at `a`, after the resource (and the sprite's subimage).
using Variant = void (*)(Graphics& g, const DrawSource& s, const Call& call, int a);

// A colour argument followed by a real, combined into one device colour.
std::uint32_t tintAt(const Call& call, int colour) {
  return deviceColour(colourArg(call, colour), realArg(call, colour + 1));
}

void plain(Graphics& g, const DrawSource& s, const Call& call, int a) {
  drawWhole(g, s, realArg(call, a), realArg(call, a + 1));
}

void ext(Graphics& g, const DrawSource& s, const Call& call, int a) {
  // Arguments from a: x, y, xscale, yscale and angle; the colour pair follows at a + 5.
  const QuadPlacement at{realArg(call, a),     realArg(call, a + 1), s.xorigin,           s.yorigin,
                         realArg(call, a + 2), realArg(call, a + 3), realArg(call, a + 4)};
  drawTextureQuad(g, s.texture, wholeImage(g, s.texture), at, QuadColours::all(tintAt(call, a + 5)));
}

// The origin does not count when stretching.
void stretchedIn(Graphics& g, const DrawSource& s, const Call& call, int a, const QuadColours& colours) {
  const ImagePart image = wholeImage(g, s.texture);
  // Arguments from a are x, y, width and height.
  const double w = realArg(call, a + 2), h = realArg(call, a + 3);
  // Non-positive sizes or an empty image draw nothing, so a negative width does not mirror the
  // image.
  if (!(w > 0 && h > 0 && image.width > 0 && image.height > 0)) return;
  // The scale is the target size over the image size. For example, a 64-pixel-wide image stretched
  // to 128 gets xscale 2.
  drawTextureQuad(g, s.texture, image,
                  {realArg(call, a), realArg(call, a + 1), 0, 0, w / image.width, h / image.height}, colours);
}
void stretched(Graphics& g, const DrawSource& s, const Call& call, int a) {
  stretchedIn(g, s, call, a, {});
}
void stretchedExt(Graphics& g, const DrawSource& s, const Call& call, int a) {
  stretchedIn(g, s, call, a, QuadColours::all(tintAt(call, a + 4)));
}

// Parts are placed by their own top-left corner; the general variant turns around it.
ImagePart partAt(const Call& call, int a) {
  // The part's left, top, width and height come first, with the position after them at a + 4.
  return {realArg(call, a), realArg(call, a + 1), realArg(call, a + 2), realArg(call, a + 3)};
}
void part(Graphics& g, const DrawSource& s, const Call& call, int a) {
  // Origin 0, scale 1 and white corners come from the defaults.
  drawTextureQuad(g, s.texture, partAt(call, a), {realArg(call, a + 4), realArg(call, a + 5)}, {});
}
void partExt(Graphics& g, const DrawSource& s, const Call& call, int a) {
  const QuadPlacement at{realArg(call, a + 4), realArg(call, a + 5), 0, 0,
                         realArg(call, a + 6), realArg(call, a + 7)};
  // The colour pair follows the scales at a + 8.
  drawTextureQuad(g, s.texture, partAt(call, a), at, QuadColours::all(tintAt(call, a + 8)));
}
void general(Graphics& g, const DrawSource& s, const Call& call, int a) {
  // Arguments from a + 4 are x, y, xscale, yscale and angle. The four corner colours follow, then
  // one real at a + 13 shared by all corners.
  const QuadPlacement at{realArg(call, a + 4), realArg(call, a + 5), 0, 0, realArg(call, a + 6),
                         realArg(call, a + 7), realArg(call, a + 8)};
  const double alpha = realArg(call, a + 13);
  // Corners are taken in argument order as top-left, top-right, bottom-right and bottom-left,
  // matching QuadColours.
  const auto corner = [&](int i) { return deviceColour(colourArg(call, a + 9 + i), alpha); };
  drawTextureQuad(g, s.texture, partAt(call, a), at, {corner(0), corner(1), corner(2), corner(3)});
}

void tiled(Graphics& g, const DrawSource& s, const Call& call, int a) {
  // Scale 1 and the fixed kOpaqueWhite tint.
  drawTiledOverRoom(g, s, realArg(call, a), realArg(call, a + 1), 1, 1, kOpaqueWhite);
}
void tiledExt(Graphics& g, const DrawSource& s, const Call& call, int a) {
  drawTiledOverRoom(g, s, realArg(call, a), realArg(call, a + 1), realArg(call, a + 2), realArg(call, a + 3),
                    tintAt(call, a + 4));
}

enum class Kind { Sprite, Background, Surface };

// What the first argument names, reported when it does not exist.
template <Kind K>
std::optional<DrawSource> resolve(Call& call) {
  const Graphics& g = graphics(call.rt);
  std::optional<DrawSource> source;
  const char* message = nullptr;
  if constexpr (K == Kind::Sprite) {
    // Argument 1 is passed through imageOf with the calling instance before spriteSource picks the
    // texture.
    source = spriteSource(g, intArg(call, 0), imageOf(call.self, intArg(call, 1)));
    message = "Trying to draw non-existing sprite.";
  } else if constexpr (K == Kind::Background) {
    source = backgroundSource(g, intArg(call, 0));
    message = "Trying to draw non-existing background.";
  } else {
    source = surfaceSource(g, intArg(call, 0));
    message = "Trying to use non-existing surface.";
  }
  // A missing resource is reported here and the caller then draws nothing.
  if (!source) script::ReportActionError(call.rt, message, false);
  return source;
}

template <Kind K, Variant V>
void drawResource(Call& call, RValue&) {
  if (const std::optional<DrawSource> source = resolve<K>(call))
    V(graphics(call.rt), *source, call, K == Kind::Sprite ? 2 : 1);
}

// One row per variant: the sprite, background and surface functions with the variant's own
// argument count (sprites take a subimage more).
template <Variant V, int Arguments>
constexpr std::array<script::FunctionSpec, 3> variant(const char* sprite, const char* background,
                                                      const char* surface) {
  // The counts follow from the offsets: for example, general reads a to a + 13, so 14, plus 2 for
  // a sprite or 1 otherwise.
  return {{{sprite, drawResource<Kind::Sprite, V>, Arguments + 2},
           {background, drawResource<Kind::Background, V>, Arguments + 1},
           {surface, drawResource<Kind::Surface, V>, Arguments + 1}}};
}

// Each row must pass the argument count its variant reads from a. A mismatch would read beyond the
// arguments.
constexpr std::array<std::array<script::FunctionSpec, 3>, 9> kVariants = {
    variant<plain, 2>("draw_sprite", "draw_background", "draw_surface"),
    variant<ext, 7>("draw_sprite_ext", "draw_background_ext", "draw_surface_ext"),
    variant<stretched, 4>("draw_sprite_stretched", "draw_background_stretched", "draw_surface_stretched"),
    variant<stretchedExt, 6>("draw_sprite_stretched_ext", "draw_background_stretched_ext",
                             "draw_surface_stretched_ext"),
    variant<part, 6>("draw_sprite_part", "draw_background_part", "draw_surface_part"),
    variant<partExt, 10>("draw_sprite_part_ext", "draw_background_part_ext", "draw_surface_part_ext"),
    variant<general, 14>("draw_sprite_general", "draw_background_general", "draw_surface_general"),
    variant<tiled, 2>("draw_sprite_tiled", "draw_background_tiled", "draw_surface_tiled"),
    variant<tiledExt, 6>("draw_sprite_tiled_ext", "draw_background_tiled_ext", "draw_surface_tiled_ext"),
};

}  // namespace

void registerResourceDrawing(script::FunctionRegistry& registry) {
  // Each row registers as one family of three functions.
  for (const auto& functions : kVariants) registry.registerFamily(functions);
}

void registerDrawingFunctions(script::FunctionRegistry& registry) {
  registry.registerFamily(colourFunctions());
  registry.registerFamily(shapeFunctions());
  registry.registerFamily(primitiveFunctions());
  registry.registerFamily(textureFunctions());
  registry.registerFamily(surfaceFunctions());
  // Resource drawing is registered after the other drawing families.
  registerResourceDrawing(registry);
}

}  // namespace tessaly::graphics
