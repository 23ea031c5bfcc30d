/*
 * Maps positions between the screen, the back-buffer region and the room. The screen and region
 * pair handles a client the region is stretched over (scale 0) and a scaled region placed through
 * the geometry's factor and placement. The region and room pair goes through a view-port entry,
 * scaling the port to the view and rotating about the centre when the view is turned. mouseInRoom
 * chains the two for the mouse.
 */
#include "graphics/MouseMapping.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/Graphics.h"
#include "script/RValue.h"

namespace tessaly::graphics {

namespace {

// Rounds with the script runtime's own integer conversion.
double rounded(double value) { return static_cast<double>(script::toInt64(value)); }

// Below this many degrees a view counts as not turned, which keeps the exact path for the usual case.
constexpr double kUnturned = 0.01;

const ViewPort* lowestActive(const ViewPorts& ports) {
  for (std::int32_t i = 0; i < ViewPorts::kCount; ++i)
    if (ports.get(i)->active) return ports.get(i);
  return nullptr;
}

}  // namespace

Point screenToRegion(const RegionGeometry& g, platform::ScreenPoint screen) {
  const double dx = screen.x - g.client.x;
  const double dy = screen.y - g.client.y;
  // Scale 0 stretches the region over the whole client: a 640-wide region in a 1280-wide client
  // maps client x 100 to region x 50. A zero-sized client counts as 1, so there is no division by
  // zero.
  if (g.scale == 0)
    return {rounded(dx * g.regionWidth / std::max(g.client.width, 1)),
            rounded(dy * g.regionHeight / std::max(g.client.height, 1))};
  const double f = g.factor();
  // A zero factor cannot be inverted, so the origin is returned.
  if (f == 0) return {};
  const platform::ScreenRect placed = g.placement();
  // Taking off the placement offset and dividing by the factor undoes the scaling and placing.
  return {rounded((dx - placed.x) / f), rounded((dy - placed.y) / f)};
}

platform::ScreenPoint regionToScreen(const RegionGeometry& g, Point region) {
  // This inverts the stretch above: with region 640 and client 1280, region x 50 lands at client x
  // plus 100.
  if (g.scale == 0)
    return {script::toInt32(g.client.x + region.x * g.client.width / g.regionWidth),
            script::toInt32(g.client.y + region.y * g.client.height / g.regionHeight)};
  const double f = g.factor();
  // The scaled region is centred in the client, and the sums are done in 64 bits before narrowing.
  // With client x 0, client width 800, region width 640 and f 1, region x 0 lands at 400 + 0 - 320
  // = 80.
  const std::int64_t x = std::int64_t{g.client.x} + g.client.width / 2 + script::toInt32(region.x * f) -
                         script::toInt32(g.regionWidth * f) / 2;
  const std::int64_t y = std::int64_t{g.client.y} + g.client.height / 2 + script::toInt32(region.y * f) -
                         script::toInt32(g.regionHeight * f) / 2;
  return {static_cast<int>(x), static_cast<int>(y)};
}

Point regionToRoom(const ViewPort* e, Point region) {
  if (!e || !e->active || e->portWidth == 0 || e->portHeight == 0) return region;
  // The port is scaled to the view: a 320-wide port showing a 640-wide view maps region x portX +
  // 10 to 20 units into the view.
  const double tx = (region.x - e->portX) * e->viewWidth / e->portWidth;
  const double ty = (region.y - e->portY) * e->viewHeight / e->portHeight;
  if (std::abs(e->angle) < kUnturned) return {rounded(tx + e->viewX), rounded(ty + e->viewY)};
  // A turned view is undone by rotating by minus its angle about the view's centre.
  const double c = std::cos(-e->angle * std::numbers::pi / 180);
  const double s = std::sin(-e->angle * std::numbers::pi / 180);
  const double cx = tx - e->viewWidth / 2;
  const double cy = ty - e->viewHeight / 2;
  return {rounded(c * cx + s * cy + e->viewX + e->viewWidth / 2),
          rounded(e->viewY + e->viewHeight / 2 - s * cx + c * cy)};
}

std::optional<Point> roomToRegion(const ViewPort* e, Point room) {
  if (!e || !e->active || e->viewWidth == 0 || e->viewHeight == 0) return std::nullopt;
  const double tx = (room.x - e->viewX) * e->portWidth / e->viewWidth;
  const double ty = (room.y - e->viewY) * e->portHeight / e->viewHeight;
  // Unlike regionToRoom, this result is not rounded.
  if (std::abs(e->angle) < kUnturned) return Point{tx + e->portX, ty + e->portY};
  const double c = std::cos(e->angle * std::numbers::pi / 180);
  const double s = std::sin(e->angle * std::numbers::pi / 180);
  const double cx = tx - e->portWidth / 2;
  const double cy = ty - e->portHeight / 2;
  return Point{c * cx + s * cy + e->portX + e->portWidth / 2, e->portY + e->portHeight / 2 - s * cx + c * cy};
}

Point regionToRoomThroughViews(const ViewPorts& ports, Point region) {
  if (ports.activeCount() == 0) return region;
  Point last = region;
  // The search runs from the highest-numbered active entry down, and the first whose view contains
  // the mapped point wins. If none does, the result of the last one visited, the lowest-numbered,
  // is kept.
  for (std::int32_t i = ViewPorts::kCount - 1; i >= 0; --i) {
    const ViewPort* e = ports.get(i);
    if (!e->active) continue;
    last = regionToRoom(e, region);
    if (e->viewX <= last.x && last.x < e->viewX + e->viewWidth && e->viewY <= last.y &&
        last.y < e->viewY + e->viewHeight)
      return last;
  }
  return last;  // the lowest-numbered active entry was visited last
}

std::optional<Point> roomToRegionThroughViews(const ViewPorts& ports, Point room) {
  const ViewPort* lowest = lowestActive(ports);
  // With no active entry the room position is returned as it is.
  if (!lowest) return room;
  return roomToRegion(lowest, room);
}

Point mouseInRoom(const Graphics& g) {
  const Point region = screenToRegion(g.display.geometry(), g.display.mouse());
  return regionToRoomThroughViews(g.viewPorts, region);
}

}  // namespace tessaly::graphics
