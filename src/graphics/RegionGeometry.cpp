#include "graphics/RegionGeometry.h"

#include <algorithm>

#include "script/RValue.h"

namespace tessaly::graphics {

double RegionGeometry::factor() const {
  if (scale > 0) return scale;
  if (regionWidth <= 0 || regionHeight <= 0) return 0;
  return std::min(static_cast<double>(client.width) / regionWidth, static_cast<double>(client.height) / regionHeight);
}

platform::ScreenRect RegionGeometry::placement() const {
  if (scale == 0) return {0, 0, client.width, client.height};
  const double f = factor();
  const std::int64_t w = script::toInt32(regionWidth * f);
  const std::int64_t h = script::toInt32(regionHeight * f);
  // Integer division truncating towards zero, also for the negative offsets of a client smaller
  // than the image.
  return {static_cast<int>((client.width - w) / 2), static_cast<int>((client.height - h) / 2), static_cast<int>(w),
          static_cast<int>(h)};
}

}  // namespace tessaly::graphics
