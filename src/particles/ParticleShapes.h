#pragma once
#include <cstdint>
#include <vector>

namespace tessaly::particles {

inline constexpr int kShapeCount = 14;  // pt_shape_pixel 0 to pt_shape_snow 13
inline constexpr int kShapeSide = 64;
inline constexpr double kShapeOrigin = 32;

// The brightness (used as alpha) of built-in shape `shape`, kShapeSide x kShapeSide, row by row.
std::vector<std::uint8_t> ShapeImage(int shape);

}  // namespace tessaly::particles
