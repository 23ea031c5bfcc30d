#pragma once
#include <cstdint>
#include <optional>

#include "graphics/Quads.h"

// Sprites, backgrounds and surfaces reach the screen the same way: a texture with an origin.
namespace tessaly::graphics {

struct DrawSource {
  std::int32_t texture = -1;  // -1 draws nothing (a sprite without images, an empty background)
  double xorigin = 0;
  double yorigin = 0;
};

// None when the resource does not exist. Sprite images are taken modulo the image count.
std::optional<DrawSource> spriteSource(const Graphics& g, std::int64_t sprite, std::int64_t image);
std::optional<DrawSource> backgroundSource(const Graphics& g, std::int64_t background);
std::optional<DrawSource> surfaceSource(const Graphics& g, std::int64_t surface);

// The whole image at (x, y), unscaled and opaque white whatever the drawing alpha.
void drawWhole(Graphics& g, const DrawSource& source, double x, double y);
// Tiles the whole image over the room from (x, y).
void drawTiledOverRoom(Graphics& g, const DrawSource& source, double x, double y, double xscale,
                       double yscale, std::uint32_t colour);

}  // namespace tessaly::graphics
