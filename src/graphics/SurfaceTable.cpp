/*
 * Keeps surfaces as render-target textures in an id table, together with the id of the surface
 * that currently receives drawing. Creating a surface makes its texture first and only then takes
 * an id. Freeing returns drawing to the screen before the texture is released, so the device is
 * not left drawing into a freed texture. Changing the target resets the viewport and projection to
 * the new target's full size, or to the back-buffer region for the screen.
 */
#include "graphics/SurfaceTable.h"

#include <algorithm>

#include "graphics/Graphics.h"

namespace tessaly::graphics {

std::int32_t createSurface(Graphics& g, std::int32_t width, std::int32_t height) {
  // A render target smaller than the surface would leave part of it nowhere to draw or read.
  if (g.textures.textureSide(width) < width || g.textures.textureSide(height) < height) return -1;
  const std::int32_t texture = g.textures.create(width, height, true);
  if (texture < 0) return -1;
  // The id is taken only after the texture exists, so a failure leaves the table untouched.
  return g.surfaces.table_.create(Surface{texture, width, height});
}

void freeSurface(Graphics& g, std::int64_t id) {
  SurfaceTable& surfaces = g.surfaces;
  const Surface* surface = surfaces.get(id);
  if (!surface) return;
  // The target is dropped first, while its texture still exists.
  if (surfaces.target_ == id) resetSurfaceTarget(g);
  g.textures.free(surface->texture);
  surfaces.table_.destroy(id);
}

bool setSurfaceTarget(Graphics& g, std::int64_t id) {
  SurfaceTable& surfaces = g.surfaces;
  const Surface* surface = surfaces.get(id);
  if (!surface) return false;
  // When this surface is already the target, nothing is reset, so any viewport or projection set
  // since then stays.
  if (surfaces.target_ == id) return true;
  // Without a device, only the viewport, the projection and the target id change.
  if (Device* device = g.device()) device->setRenderTarget(g.textures.handle(surface->texture));
  g.setViewport(0, 0, surface->width, surface->height);
  g.setProjection(0, 0, surface->width, surface->height, 0);
  surfaces.target_ = static_cast<std::int32_t>(id);
  return true;
}

bool resetSurfaceTarget(Graphics& g) {
  SurfaceTable& surfaces = g.surfaces;
  // When drawing already goes to the screen, this returns false and resets nothing.
  if (surfaces.target_ < 0) return false;
  if (Device* device = g.device()) device->setRenderTarget(0);
  g.setViewport(0, 0, g.regionWidth(), g.regionHeight());
  g.setProjection(0, 0, g.regionWidth(), g.regionHeight(), 0);
  surfaces.target_ = -1;
  return true;
}

void freeAllSurfaces(Graphics& g) {
  // Walks every id below the table's end. freeSurface skips ids that are already free.
  for (std::int32_t id = 0; id < g.surfaces.table_.end(); ++id) freeSurface(g, id);
}

void copySurfacePart(Graphics& g, std::int64_t destination, std::int64_t x, std::int64_t y,
                     std::int64_t source, std::int64_t xs, std::int64_t ys, std::int64_t ws,
                     std::int64_t hs) {
  const Surface* to = g.surfaces.get(destination);
  const Surface* from = g.surfaces.get(source);
  if (!to || !from || !g.device()) return;
  // Each cut moves the other corner along, so the pixels that remain land where they would have.
  const auto cut = [](std::int64_t& start, std::int64_t& other, std::int64_t& size) {
    if (start >= 0) return;
    other -= start;
    size += start;
    start = 0;
  };
  cut(xs, x, ws);
  cut(ys, y, hs);
  // The source edges are clipped first, then the destination edges. Each start cut is followed by
  // the limit at the far edge.
  ws = std::min(ws, from->width - xs);
  hs = std::min(hs, from->height - ys);
  cut(x, xs, ws);
  cut(y, ys, hs);
  ws = std::min(ws, to->width - x);
  hs = std::min(hs, to->height - y);
  // Nothing remains after clipping.
  if (ws <= 0 || hs <= 0) return;
  g.device()->copyPixels(g.textures.handle(to->texture), static_cast<int>(x), static_cast<int>(y),
                         g.textures.handle(from->texture), static_cast<int>(xs), static_cast<int>(ys),
                         static_cast<int>(ws), static_cast<int>(hs));
}

}  // namespace tessaly::graphics
