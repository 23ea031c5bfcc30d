#pragma once
#include <optional>

#include "graphics/RegionGeometry.h"
#include "graphics/ViewPorts.h"

namespace tessaly::graphics {

class Graphics;

// A position in region or room coordinates.
struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

// The region pixel shown at a screen position, rounded.
Point screenToRegion(const RegionGeometry& geometry, platform::ScreenPoint screen);
// The screen pixel a region position is shown at, rounded.
platform::ScreenPoint regionToScreen(const RegionGeometry& geometry, Point region);

// The room position seen at a region position through a view-port entry, rounded; the region
// position itself when the entry is absent, inactive or has an empty port.
Point regionToRoom(const ViewPort* entry, Point region);
// Where a room position appears in the region through an entry; nothing when the entry is
// absent, inactive or has an empty view.
std::optional<Point> roomToRegion(const ViewPort* entry, Point room);

// The room position under a region position: through the highest-numbered active entry whose view
// contains the result, else through the lowest-numbered active one; unchanged when none is active.
Point regionToRoomThroughViews(const ViewPorts& ports, Point region);
// Where a room position appears through the lowest-numbered active entry, unchanged when none is
// active; nothing when that entry has an empty view.
std::optional<Point> roomToRegionThroughViews(const ViewPorts& ports, Point room);

// The mouse in room coordinates through the view under it: what mouse_x and mouse_y read.
Point mouseInRoom(const Graphics& graphics);

}  // namespace tessaly::graphics
