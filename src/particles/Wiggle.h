#pragma once

namespace tessaly::particles {

// Wiggles swing along a triangle wave: w in [0, 4) gives -1 .. 1 .. -1.
inline double triangle(double w) {
  return (w > 2 ? 4 - w : w) - 1;
}

}  // namespace tessaly::particles
