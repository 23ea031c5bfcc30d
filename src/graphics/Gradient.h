#pragma once
#include <cstdint>

#include "graphics/TBitmap32.h"

namespace tessaly::graphics {

// A fully opaque w x h image of game colour `colour1` with the gradient `kind` (0..11) towards
// `colour2` drawn on it; any other kind leaves the plain colour. Sides below 1 count as 1.
//   0, 1    left to right, top to bottom
//   2, 3    nested rectangles, ellipses: edges colour 1, centre colour 2
//   4, 5    both sides colour 1, the middle column or row colour 2
//   6, 7    the diagonal from the top-left, bottom-left corner colour 1, the far corners colour 2
//   8..11   circles around the top-left, top-right, bottom-left, bottom-right corner: colour 2
//           at the corner, colour 1 from the shorter side's length on
TBitmap32 gradientImage(std::int32_t w, std::int32_t h, std::int64_t colour1, std::int64_t colour2,
                        std::int32_t kind);

}  // namespace tessaly::graphics
