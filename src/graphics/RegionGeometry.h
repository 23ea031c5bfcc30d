#pragma once
#include "platform/Window.h"

namespace tessaly::graphics {

// How the region (the game image, in game pixels) sits in the client area: what the
// presentation and the mouse mapping share.
struct RegionGeometry {
  platform::ScreenRect client;  // the client area on the screen
  int regionWidth = 0;
  int regionHeight = 0;
  double scale = 1;  // > 0 a fixed factor, 0 stretch to the client, < 0 the largest factor that fits

  // Client pixels per region pixel when the scale is not 0; 0 when an empty region fits nowhere.
  double factor() const;
  // The rectangle of the client area the region is shown in, relative to the client's top-left;
  // it lies partly outside when the client is smaller.
  platform::ScreenRect placement() const;
};

}  // namespace tessaly::graphics
