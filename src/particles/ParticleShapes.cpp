#include "particles/ParticleShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tessaly::particles {

namespace {

// Smooth value noise in [0, 1] with a cell size of `cell` pixels, the same every run.
double hashed(int x, int y, int salt) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(salt) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}
double noise(double x, double y, double cell, int salt) {
  const double fx = x / cell, fy = y / cell;
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  const double tx = fx - ix, ty = fy - iy;
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const double top = hashed(ix, iy, salt) * (1 - sx) + hashed(ix + 1, iy, salt) * sx;
  const double bottom = hashed(ix, iy + 1, salt) * (1 - sx) + hashed(ix + 1, iy + 1, salt) * sx;
  return top * (1 - sy) + bottom * sy;
}
double turbulence(double x, double y, int salt) {
  return (noise(x, y, 16, salt) * 4 + noise(x, y, 8, salt) * 2 + noise(x, y, 4, salt)) / 7;
}

// 1 inside `edge`, falling to 0 over `soft` pixels beyond it.
double within(double distance, double edge, double soft) {
  return std::clamp((edge + soft - distance) / soft, 0.0, 1.0);
}

// Brightness of each shape at offset (dx, dy) from the centre, distance r.
double brightness(int shape, double dx, double dy, double r, double x, double y) {
  const double angle = std::atan2(dy, dx);
  switch (shape) {
    case 0:  // pixel: the centre pixel alone
      return dx == 0 && dy == 0 ? 1 : 0;
    case 1:  // disk
      return within(r, 28, 2);
    case 2:  // square
      return std::max(std::abs(dx), std::abs(dy)) <= 28 ? 1 : 0;
    case 3:  // line: a thin horizontal bar fading at its ends
      return within(std::abs(dy), 1, 1.5) * within(std::abs(dx), 24, 6);
    case 4: {  // star: five points
      const double spike = 0.45 + 0.55 * std::pow(std::abs(std::cos(2.5 * angle)), 6);
      return within(r, 30 * spike, 1.5);
    }
    case 5:  // circle outline
      return within(std::abs(r - 27), 1.5, 1.5);
    case 6:  // ring: a soft band
      return std::exp(-std::pow((r - 22) / 5, 2));
    case 7:  // sphere: bright in the middle, dark at the rim
      return r > 30 ? within(r, 30, 1) * 0.05 : std::sqrt(1 - (r / 30) * (r / 30));
    case 8: {  // flare: a glowing centre with a faint cross
      const double glow = std::pow(std::max(0.0, 1 - r / 30), 3);
      const double rays = std::max(within(std::abs(dx), 0.5, 1.5), within(std::abs(dy), 0.5, 1.5)) *
                          std::max(0.0, 1 - r / 31);
      return std::min(1.0, glow + 0.6 * rays);
    }
    case 9: {  // spark: thin rays in eight directions
      const double rays = std::pow(std::abs(std::cos(4 * angle)), 40);
      return std::min(1.0, rays * std::max(0.0, 1 - r / 31) + std::pow(std::max(0.0, 1 - r / 8), 2));
    }
    case 10:  // explosion: a turbulent ball
      return std::clamp((1 - r / 30) * 1.6 * (0.5 + turbulence(x, y, 1)), 0.0, 1.0);
    case 11:  // cloud: a soft patchy blob
      return std::clamp(std::pow(std::max(0.0, 1 - r / 31), 0.8) * (0.3 + 1.1 * turbulence(x, y, 2)), 0.0,
                        1.0);
    case 12:  // smoke: fainter and softer than a cloud
      return std::clamp(std::pow(std::max(0.0, 1 - r / 31), 1.5) * (0.2 + 0.8 * turbulence(x, y, 3)), 0.0,
                        1.0);
    case 13: {  // snow: a flake of six arms
      const double arm = std::pow(std::abs(std::cos(3 * angle)), 60) * within(r, 27, 3);
      return std::min(1.0, arm + within(r, 4, 2));
    }
    default:
      return 0;
  }
}

}  // namespace

std::vector<std::uint8_t> ShapeImage(int shape) {
  std::vector<std::uint8_t> alpha(kShapeSide * kShapeSide);
  for (int y = 0; y < kShapeSide; ++y)
    for (int x = 0; x < kShapeSide; ++x) {
      const double dx = x - kShapeOrigin, dy = y - kShapeOrigin;
      const double b = brightness(shape, dx, dy, std::sqrt(dx * dx + dy * dy), x, y);
      alpha[static_cast<std::size_t>(y * kShapeSide + x)] =
          static_cast<std::uint8_t>(std::lround(std::clamp(b, 0.0, 1.0) * 255));
    }
  return alpha;
}

}  // namespace tessaly::particles
