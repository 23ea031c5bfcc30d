/*
 * Keeps the shared drawing colour in step with alpha and rebuilds the circle tables whenever the
 * precision changes.
 */
#include "graphics/DrawState.h"

#include <algorithm>
#include <cmath>

#include "graphics/Colour.h"

namespace tessaly::graphics {

void DrawState::setColour(std::int64_t gameColour) {
  colour = deviceColour(gameColour, alpha);
}

void DrawState::setAlpha(double value) {
  alpha = std::clamp(value, 0.0, 1.0);
  // Only the top byte is replaced, so the RGB set earlier survives an alpha change.
  colour = (colour & 0x00FFFFFFu) | (alphaByte(alpha) << 24);
}

void DrawState::setCirclePrecision(std::int64_t precision) {
  // For example, 30 gives 28, 100 gives 64 and 3 gives 4.
  circlePrecision = static_cast<std::int32_t>(std::clamp<std::int64_t>(precision, 4, 64) / 4 * 4);
  // The bound is inclusive, so 64 fills all 65 entries; the last one repeats angle 0 and closes
  // the circle.
  for (std::int32_t i = 0; i <= circlePrecision; ++i) {
    const double angle = 2 * M_PI * i / circlePrecision;
    circleCos[static_cast<std::size_t>(i)] = std::cos(angle);
    circleSin[static_cast<std::size_t>(i)] = std::sin(angle);
  }
}

std::uint32_t DrawState::withAlpha(std::int64_t gameColour) const {
  return deviceColour(gameColour, alpha);
}

}  // namespace tessaly::graphics
