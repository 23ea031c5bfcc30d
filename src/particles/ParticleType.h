#pragma once
#include <cstdint>

namespace tessaly::particles {

// Colour modes of a particle type; the six colour values mean different things in each.
enum class ColourMode : std::int32_t { One = 0, Two = 1, Three = 2, Rgb = 3, Hsv = 4, Mix = 5 };

// A range a property is drawn from at creation, with its change per step and its wiggle.
struct Range {
  double min = 0;
  double max = 0;
  double increase = 0;
  double wiggle = 0;
};

// How a particle looks, moves, changes and dies. A new type and a cleared one hold these values.
struct ParticleType {
  std::int32_t sprite = -1;
  bool animate = true;
  bool stretch = false;
  bool randomImage = false;
  std::int32_t shape = 0;
  Range size{1, 1, 0, 0};
  double xscale = 1;
  double yscale = 1;
  std::int32_t lifeMin = 100;
  std::int32_t lifeMax = 100;
  std::int32_t deathType = 0;
  std::int32_t deathNumber = 0;
  std::int32_t stepType = 0;
  std::int32_t stepNumber = 0;
  Range speed;
  Range direction;
  double gravityAmount = 0;
  double gravityDirection = 270;
  Range angle;
  bool angleRelative = false;
  ColourMode colourMode = ColourMode::One;
  double colour[6] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0, 0};
  double alphaStart = 1;
  double alphaMiddle = 1;
  double alphaEnd = 1;
  bool additive = false;
};

}  // namespace tessaly::particles
