#include "sound/Spatial.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sound/Decibels.h"

namespace tessaly::sound {

namespace {

constexpr float kSpeedOfSound = 343.3f;

float length(const Vector3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
float dot(const Vector3& a, const Vector3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Hundredths of a decibel the cone takes away for a listener `angle` degrees off its axis.
float coneLevel(const Spatial& s, float angle) {
  const float inside = static_cast<float>(s.insideAngle) / 2, outside = static_cast<float>(s.outsideAngle) / 2;
  if (angle <= inside) return 0;
  if (angle >= outside) return static_cast<float>(s.outsideLevel);
  return static_cast<float>(s.outsideLevel) * (angle - inside) / (outside - inside);
}

}  // namespace

Placement place(const Spatial& s) {
  Placement p;
  const float distance = length(s.position);
  if (distance <= 0) return p;
  const float clamped = std::clamp(distance, std::max(s.minDistance, 1e-6f), std::max(s.maxDistance, s.minDistance));
  float gain = std::max(s.minDistance, 1e-6f) / clamped;

  const float axis = length(s.coneOrientation);
  if (axis > 0 && s.insideAngle < 360) {
    // The angle between the cone's axis and the way from the sound to the listener.
    const float cosine = -dot(s.coneOrientation, s.position) / (axis * distance);
    const float angle = std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
    gain *= gainOfLevel(coneLevel(s, angle));
  }

  // Constant power: the sum of both channels' power stays what a centred sound has.
  const float side = std::clamp(s.position[0] / distance, -1.0f, 1.0f);
  p.left = gain * std::sqrt(1.0f - side);
  p.right = gain * std::sqrt(1.0f + side);

  const float away = dot(s.velocity, s.position) / distance;
  p.rate = std::clamp(kSpeedOfSound / std::max(kSpeedOfSound + away, 1.0f), 0.25f, 4.0f);
  return p;
}

}  // namespace tessaly::sound
