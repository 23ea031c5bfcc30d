#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "graphics/Device.h"

namespace tessaly::graphics {

// The primitive a game builds vertex by vertex between draw_primitive_begin and _end.
struct PrimitiveBuild {
  static constexpr std::size_t kMaxVertices = 1001;
  std::int32_t kind = 0;
  std::int32_t texture = -1;
  std::vector<Vertex> vertices;
};

// What every drawing call shares: colour, alpha, depth, the circle precision and the primitive
// being built. It lives as long as the game and is not reset between rooms.
struct DrawState {
  DrawState() { setCirclePrecision(24); }

  std::uint32_t colour = 0xFF000000;  // device colour; its alpha byte follows `alpha`
  double alpha = 1.0;                 // always within 0..1
  double depth = 0;                   // z of every vertex drawn
  // Edges of circles and ellipses, and cos and sin of 2 pi i / precision for i = 0..precision.
  std::int32_t circlePrecision = 0;
  std::array<double, 65> circleCos{};
  std::array<double, 65> circleSin{};
  PrimitiveBuild primitive;
  bool textureRepeat = false;    // textured primitives wrap instead of clamping
  std::int32_t currentView = 0;  // the view draw_getpixel looks through; room drawing sets it

  // The game colour `gameColour` with the current alpha.
  void setColour(std::int64_t gameColour);
  // Clamped to 0..1; the colour's alpha byte follows.
  void setAlpha(double value);
  // Clamped to 4..64 and rounded down to a multiple of 4; the table is rebuilt.
  void setCirclePrecision(std::int64_t precision);
  // A game colour as a vertex colour with the current alpha.
  std::uint32_t withAlpha(std::int64_t gameColour) const;
};

}  // namespace tessaly::graphics
