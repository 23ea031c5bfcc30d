/*
 * Reads pixels back from the device, either from the back buffer (target 0) at region size or from
 * a surface's texture at the surface's size. readPart clips the rectangle and copies the device's
 * 32-bit words byte for byte into an image record. The single-pixel queries convert the first word
 * to a game colour. screenPixel also maps a room position through the current view-port entry
 * first.
 */
#include "graphics/ScreenRead.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/Colour.h"
#include "graphics/Graphics.h"
#include "script/RValue.h"

namespace tessaly::graphics {

namespace {

format::ImageRecord readPart(const Graphics& g, TextureHandle target, std::int64_t targetWidth,
                             std::int64_t targetHeight, std::int64_t x, std::int64_t y, std::int64_t w,
                             std::int64_t h) {
  // Raising x or y does not shrink w or h. For example, x -5 and w 10 on a 100-wide target read
  // columns 0 to 9, while x 95 and w 10 read 5 columns.
  x = std::max<std::int64_t>(x, 0);
  y = std::max<std::int64_t>(y, 0);
  w = std::min(w, targetWidth - x);
  h = std::min(h, targetHeight - y);
  // Also empty without a device, so no read is logged or made.
  if (w <= 0 || h <= 0 || !g.device()) return {};
  const std::vector<std::uint32_t> words = g.device()->readPixels(
      target, static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h));
  format::ImageRecord image{static_cast<std::int32_t>(w), static_cast<std::int32_t>(h), {}};
  // Four bytes per word, copied in the host's byte order.
  image.pixels.resize(words.size() * 4);
  std::memcpy(image.pixels.data(), words.data(), image.pixels.size());
  return image;
}

std::int64_t firstPixel(const format::ImageRecord& image) {
  // An empty read, such as a point outside the target, gives colour 0.
  if (image.pixels.size() < 4) return 0;
  std::uint32_t word = 0;
  std::memcpy(&word, image.pixels.data(), 4);
  return gameColour(word);
}

// Room to region through a view-port entry: the mouse mapping of the window run backwards.
// Without an active entry room coordinates are region coordinates.
void roomToRegion(const ViewPort* port, double& x, double& y) {
  if (!port || !port->active || port->viewWidth == 0 || port->viewHeight == 0) return;
  // The position is first scaled from view size to port size, relative to the view's top-left.
  const double tx = (x - port->viewX) * port->portWidth / port->viewWidth;
  const double ty = (y - port->viewY) * port->portHeight / port->viewHeight;
  // Angles under 0.01 degrees skip the rotation.
  if (std::abs(port->angle) < 0.01) {
    x = tx + port->portX;
    y = ty + port->portY;
    return;
  }
  const double c = std::cos(port->angle * M_PI / 180);
  const double s = std::sin(port->angle * M_PI / 180);
  const double cx = tx - port->portWidth / 2;
  const double cy = ty - port->portHeight / 2;
  // This rotates the scaled point about the port's centre by the port angle, then moves it to the
  // port's place in the region.
  x = c * cx + s * cy + port->portX + port->portWidth / 2;
  y = port->portY + port->portHeight / 2 - s * cx + c * cy;
}

}  // namespace

format::ImageRecord readScreenPart(const Graphics& g, std::int64_t x, std::int64_t y, std::int64_t w,
                                   std::int64_t h) {
  format::ImageRecord image = readPart(g, 0, g.regionWidth(), g.regionHeight(), x, y, w, h);
  // The back buffer has no alpha of its own, whatever the blending left in ours.
  for (std::size_t alpha = 3; alpha < image.pixels.size(); alpha += 4) image.pixels[alpha] = 0xFF;
  return image;
}

format::ImageRecord readSurfacePart(const Graphics& g, std::int64_t surface, std::int64_t x, std::int64_t y,
                                    std::int64_t w, std::int64_t h) {
  const Surface* s = g.surfaces.get(surface);
  if (!s) return {};
  // The surface's texture id is turned into a device handle, and clipping uses the surface's own
  // width and height.
  return readPart(g, g.textures.handle(s->texture), s->width, s->height, x, y, w, h);
}

std::int64_t screenPixel(const Graphics& g, double x, double y) {
  roomToRegion(g.viewPorts.get(g.drawState.currentView), x, y);
  // The mapped position is converted with toInt32 before the 1 by 1 read.
  return firstPixel(readScreenPart(g, script::toInt32(x), script::toInt32(y), 1, 1));
}

std::int64_t surfacePixel(const Graphics& g, std::int64_t surface, std::int64_t x, std::int64_t y) {
  // Surface pixels are read in surface coordinates, with no view mapping.
  return firstPixel(readSurfacePart(g, surface, x, y, 1, 1));
}

}  // namespace tessaly::graphics
