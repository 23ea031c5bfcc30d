#pragma once
#include <array>
#include <cstdint>

namespace tessaly::sound {

using Vector3 = std::array<float, 3>;

// A 3D sound's settings; the listener stands at the origin facing +z with +y up and +x to the
// right, and a unit is a metre.
struct Spatial {
  Vector3 position{0, 0, 0};
  Vector3 velocity{0, 0, 0};  // units per second
  float minDistance = 1;
  float maxDistance = 1e9f;
  Vector3 coneOrientation{0, 0, 1};
  std::int32_t insideAngle = 360;  // degrees
  std::int32_t outsideAngle = 360;
  std::int32_t outsideLevel = 0;  // hundredths of a decibel
};

struct Placement {
  float left = 1, right = 1;  // channel gains
  float rate = 1;             // playback rate from the Doppler shift
};

Placement place(const Spatial& s);

}  // namespace tessaly::sound
