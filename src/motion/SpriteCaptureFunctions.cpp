#include <memory>

#include "functions/Arguments.h"
#include "functions/ResourceArguments.h"
#include "graphics/Graphics.h"
#include "graphics/PictureCleanup.h"
#include "graphics/ScreenRead.h"
#include "motion/SpriteFunctions.h"
#include "motion/SpriteTable.h"
#include "script/ErrorReport.h"
#include "runtime/Runtime.h"

namespace tessaly::motion {

namespace {

using script::Call;
using script::RValue;

using functions::indexArg;
// The sprite functions take their flags from above 0.5, the background functions from 0.5.
bool aboveHalf(const Call& call, int i) {
  return functions::realArg(call, i) > 0.5;
}
bool fromHalf(const Call& call, int i) {
  return script::isTrue(functions::realArg(call, i));
}

// The area (x, y, w, h) from argument `area` on, of the screen or, with `surface` >= 0 as the
// argument naming it, of that surface; empty when nothing lies there.
Image captureArea(Call& call, int surface, int area) {
  const graphics::Graphics& g = graphics::graphics(call.rt);
  const std::int64_t x = indexArg(call, area), y = indexArg(call, area + 1), w = indexArg(call, area + 2),
                     h = indexArg(call, area + 3);
  return surface < 0 ? graphics::readScreenPart(g, x, y, w, h)
                     : graphics::readSurfacePart(g, indexArg(call, surface), x, y, w, h);
}

// A new sprite of the captured image, with its background removed and edges smoothed as asked.
template <int Surface>
void sprite_create_from(Call& call, RValue& result) {
  constexpr int area = Surface + 1;
  Image image = captureArea(call, Surface, area);
  graphics::cleanUpPicture(image, aboveHalf(call, area + 4), aboveHalf(call, area + 5));
  CSprite sprite;
  if (graphics::isWellFormed(image) && image.width > 0) sprite.setImages({std::move(image)});
  sprite.setOffset(script::toInt32(functions::realArg(call, area + 6)),
                   script::toInt32(functions::realArg(call, area + 7)));
  sprite.BuildMasks(false, {});
  result.setReal(sprites(call.rt).add(std::move(sprite)));
}

// Appends the captured image to sprite ind, brought to the sprite's size.
template <int Surface>
void sprite_add_from(Call& call, RValue&) {
  SpriteTable& table = sprites(call.rt);
  CSprite* sprite = table.get(indexArg(call, 0));
  if (!sprite) {
    script::ReportActionError(call.rt, "Trying to add to non-existing sprite.", false);
    return;
  }
  constexpr int area = Surface < 0 ? 1 : 2;
  Image image = captureArea(call, Surface, area);
  if (image.pixels.empty()) return;
  graphics::cleanUpPicture(image, aboveHalf(call, area + 4), aboveHalf(call, area + 5));
  sprite->addImages({std::move(image)});
  table.imagesChanged(indexArg(call, 0));
}

// A new background of the captured image; an area with nothing in it gives an empty background.
template <int Surface>
void background_create_from(Call& call, RValue& result) {
  constexpr int area = Surface + 1;
  Image image = captureArea(call, Surface, area);
  graphics::Graphics& g = graphics::graphics(call.rt);
  const std::int32_t index = g.backgrounds.add();
  g.backgrounds.get(index)->fromBitmap(std::move(image), fromHalf(call, area + 4), fromHalf(call, area + 5), g.textures);
  result.setReal(index);
}

constexpr int kScreen = -1;
constexpr int kSurfaceFirst = 0;   // the surface id comes first
constexpr int kSurfaceSecond = 1;  // after the sprite

constexpr script::FunctionSpec kFunctions[] = {
    {"sprite_create_from_screen", sprite_create_from<kScreen>, 8},
    {"sprite_create_from_surface", sprite_create_from<kSurfaceFirst>, 9},
    {"sprite_add_from_screen", sprite_add_from<kScreen>, 7},
    {"sprite_add_from_surface", sprite_add_from<kSurfaceSecond>, 8},
    {"background_create_from_screen", background_create_from<kScreen>, 6},
    {"background_create_from_surface", background_create_from<kSurfaceFirst>, 7},
};

}  // namespace

std::span<const script::FunctionSpec> spriteCaptureFunctions() {
  return kFunctions;
}

}  // namespace tessaly::motion
