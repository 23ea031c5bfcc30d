#pragma once
#include <cstdint>

#include "graphics/Graphics.h"

// Textured quads by texture id: every sprite, background, surface, tile and glyph on the screen
// is one of these.
namespace tessaly::graphics {

// A rectangle of the image in image pixels (not clipped to the image).
struct ImagePart {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// Where and how the quad goes: the anchor (x, y), the point of the part that lands on it
// (origin, in unscaled pixels), the scales and the rotation in degrees (counter-clockwise).
struct QuadPlacement {
  double x = 0;
  double y = 0;
  double xorigin = 0;
  double yorigin = 0;
  double xscale = 1;
  double yscale = 1;
  double angle = 0;
};

// Device colours of the corners: top-left, top-right, bottom-right, bottom-left.
struct QuadColours {
  std::uint32_t topLeft = kWhite;
  std::uint32_t topRight = kWhite;
  std::uint32_t bottomRight = kWhite;
  std::uint32_t bottomLeft = kWhite;
  static constexpr std::uint32_t kWhite = 0xFFFFFFFF;
  static QuadColours all(std::uint32_t colour) { return {colour, colour, colour, colour}; }
};

// The whole image of a texture; an empty part for an invalid id.
ImagePart wholeImage(const Graphics& g, std::int32_t texture);

// Draws `part` of the texture's image at `placement`: corners half a pixel up and left of the
// pixel grid so that an unscaled image covers exactly its pixels. Nothing for an invalid id.
void drawTextureQuad(Graphics& g, std::int32_t texture, const ImagePart& part, const QuadPlacement& placement,
                     const QuadColours& colours);

// The area a tiled drawing covers, in room coordinates.
struct TileArea {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// Repeats the whole image over `area` from the anchor in each direction where tiling is on;
// where it is off the image is drawn at the anchor's row or column only.
void drawTextureTiled(Graphics& g, std::int32_t texture, const QuadPlacement& placement, const QuadColours& colours,
                      const TileArea& area, bool tileHorizontally = true, bool tileVertically = true);

}  // namespace tessaly::graphics
