#pragma once
#include "graphics/Device.h"

namespace tessaly::graphics {

// The two-dimensional projection of the room rectangle (x, y, w, h) seen at `angle` degrees: a
// camera far in front of the rectangle's centre, turned so that positive angles turn the picture
// counter-clockwise, y growing downwards.
Matrix projection2d(double x, double y, double w, double h, double angleDegrees);

}  // namespace tessaly::graphics
