#pragma once
#include <cstdint>

#include "base/IdTable.h"

namespace tessaly::graphics {

class Graphics;

// A render-target texture games draw into and draw with.
struct Surface {
  std::int32_t texture = -1;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// The surfaces by id, and which one drawing goes to (-1: the screen).
class SurfaceTable {
 public:
  const Surface* get(std::int64_t id) const { return table_.find(id); }
  std::int32_t target() const { return target_; }

 private:
  friend std::int32_t createSurface(Graphics& g, std::int32_t width, std::int32_t height);
  friend void freeSurface(Graphics& g, std::int64_t id);
  friend bool setSurfaceTarget(Graphics& g, std::int64_t id);
  friend bool resetSurfaceTarget(Graphics& g);
  friend void freeAllSurfaces(Graphics& g);

  base::IdTable<Surface> table_;
  std::int32_t target_ = -1;
};

// A new surface, or -1 when its texture cannot be made (the id stays free then).
std::int32_t createSurface(Graphics& g, std::int32_t width, std::int32_t height);
// Returns to the screen first when the surface is the target.
void freeSurface(Graphics& g, std::int64_t id);
// Drawing goes into the surface, seen whole at angle 0; false for an invalid id.
bool setSurfaceTarget(Graphics& g, std::int64_t id);
// Drawing goes to the back-buffer region again, seen whole at angle 0; false when it already did.
bool resetSurfaceTarget(Graphics& g);
// Render targets do not survive a device reset: the window frees every surface before one.
void freeAllSurfaces(Graphics& g);

// Copies the part (xs, ys, ws, hs) of surface `source` to (x, y) of `destination`, without
// blending, clipped to both surfaces.
void copySurfacePart(Graphics& g, std::int64_t destination, std::int64_t x, std::int64_t y,
                     std::int64_t source, std::int64_t xs, std::int64_t ys, std::int64_t ws, std::int64_t hs);

}  // namespace tessaly::graphics
