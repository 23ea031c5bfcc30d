/*
 * Turns an image part and a placement into four device vertices drawn as one triangle fan.
 * drawTextureTiled builds on drawTextureQuad, repeating it over a grid of positions. Tile
 * positions come from firstTile, which aligns the grid to the anchor.
 */
#include "graphics/Quads.h"

#include <array>
#include <cmath>

namespace tessaly::graphics {

ImagePart wholeImage(const Graphics& g, std::int32_t texture) {
  const RTexture* t = g.textures.get(texture);
  // The part spans the texture's width and height fields in image pixels.
  return t ? ImagePart{0, 0, static_cast<double>(t->width), static_cast<double>(t->height)} : ImagePart{};
}

void drawTextureQuad(Graphics& g, std::int32_t texture, const ImagePart& part, const QuadPlacement& p,
                     const QuadColours& colours) {
  const RTexture* t = g.textures.get(texture);
  // An unknown id returns before any vertex is built.
  if (!t) return;
  // Corner offsets are relative to the anchor. For example, a 32-pixel part with xorigin 16 at
  // xscale 1 gives left -16.5 and right 15.5.
  const double left = -p.xscale * p.xorigin - 0.5;
  const double right = left + part.width * p.xscale;
  const double top = -p.yscale * p.yorigin - 0.5;
  const double bottom = top + part.height * p.yscale;
  const std::array<double, 4> dx = {left, right, right, left};
  const std::array<double, 4> dy = {top, top, bottom, bottom};
  // Texture coordinates divide by textureWidth and textureHeight, not by the image's width and
  // height.
  const double u0 = part.left / t->textureWidth;
  const double u1 = (part.left + part.width) / t->textureWidth;
  const double v0 = part.top / t->textureHeight;
  const double v1 = (part.top + part.height) / t->textureHeight;
  const std::array<double, 4> u = {u0, u1, u1, u0};
  const std::array<double, 4> v = {v0, v0, v1, v1};
  // The corner order top-left, top-right, bottom-right, bottom-left goes around the quad, which is
  // what the fan needs.
  const std::array<std::uint32_t, 4> colour = {colours.topLeft, colours.topRight, colours.bottomRight,
                                               colours.bottomLeft};
  const double r = p.angle * M_PI / 180.0;
  // Below 0.001 radians no trigonometry is done, so near-zero angles draw exactly axis-aligned.
  const bool rotated = std::abs(r) >= 0.001;
  const double c = rotated ? std::cos(r) : 1.0;
  const double s = rotated ? std::sin(r) : 0.0;
  const auto z = static_cast<float>(g.drawState.depth);
  std::array<Vertex, 4> corners;
  for (std::size_t i = 0; i < 4; ++i) {
    // This rotation, with y growing downwards, turns positive angles counter-clockwise on screen.
    const double x = rotated ? p.x + dx[i] * c + dy[i] * s : p.x + dx[i];
    const double y = rotated ? p.y - dx[i] * s + dy[i] * c : p.y + dy[i];
    corners[i] = Vertex{static_cast<float>(x), static_cast<float>(y), z, colour[i], static_cast<float>(u[i]),
                        static_cast<float>(v[i])};
  }
  g.draw(Primitive::TriangleFan, texture, Addressing::Clamp, corners);
}

namespace {

// The first tile position at or left of the area's start, stepping `step` from `anchor`. Rounding
// is to nearest with halves to even, as everywhere games give coordinates.
double firstTile(double anchor, double step, double areaStart) {
  // For example, anchor 10.4, step 32 and areaStart 0 give fmod 10, then -22. The loop stops since
  // -22 + 32 > 0, so -22. Anchor -40 gives -8 directly, because fmod keeps the sign.
  double position = std::fmod(std::nearbyint(anchor), step);
  // The loop moves the start right only while a whole step still ends at or before areaStart. For
  // example, areaStart 100 moves -22 to 74.
  if (position > 0) position -= step;
  while (position + step <= areaStart) position += step;
  return position;
}

}  // namespace

void drawTextureTiled(Graphics& g, std::int32_t texture, const QuadPlacement& placement, const QuadColours& colours,
                      const TileArea& area, bool tileHorizontally, bool tileVertically) {
  const ImagePart image = wholeImage(g, texture);
  const double sx = std::nearbyint(image.width * placement.xscale);
  const double sy = std::nearbyint(image.height * placement.yscale);
  // This also covers an invalid id, whose empty image gives sizes of 0.
  if (sx < 1 || sy < 1) return;
  const double x0 = tileHorizontally ? firstTile(placement.x, sx, area.left) : std::nearbyint(placement.x);
  const double y0 = tileVertically ? firstTile(placement.y, sy, area.top) : std::nearbyint(placement.y);
  // With tiling off, the end is one past the rounded anchor, so that direction runs exactly once.
  const double xEnd = tileHorizontally ? area.left + area.width : x0 + 1;
  const double yEnd = tileVertically ? area.top + area.height : y0 + 1;
  QuadPlacement at = placement;
  // Tiles are never rotated, whatever the placement's angle.
  at.angle = 0;
  for (double y = y0; y < yEnd; y += sy) {
    for (double x = x0; x < xEnd; x += sx) {
      at.x = x;
      at.y = y;
      // Every tile keeps the placement's origin and scales. Only its position changes, stepping by
      // the rounded scaled size.
      drawTextureQuad(g, texture, image, at, colours);
    }
  }
}

}  // namespace tessaly::graphics
