#include <gtest/gtest.h>

#include <cmath>

#include "sound/Spatial.h"

namespace tessaly::sound {
namespace {

TEST(Spatial, DistanceSideConeAndDoppler) {
  Spatial s;
  EXPECT_EQ(place(s).left, 1);  // at the listener: as it is
  s.position = {0, 0, 2};
  EXPECT_NEAR(place(s).left, 0.5, 1e-6);
  EXPECT_NEAR(place(s).right, 0.5, 1e-6);
  s.maxDistance = 4;
  s.position = {0, 0, 100};
  EXPECT_NEAR(place(s).left, 0.25, 1e-6);  // no quieter beyond the maximum distance

  s = Spatial{};
  s.position = {1, 0, 0};
  EXPECT_NEAR(place(s).left, 0, 1e-6);
  EXPECT_NEAR(place(s).right, std::sqrt(2.0f), 1e-6);

  s = Spatial{};
  s.position = {0, 0, 1};
  s.coneOrientation = {0, 0, 1};  // facing away from the listener
  s.insideAngle = 90, s.outsideAngle = 180, s.outsideLevel = -2000;
  EXPECT_NEAR(place(s).left, 0.1, 1e-4);
  s.coneOrientation = {0, 0, -1};
  EXPECT_NEAR(place(s).left, 1, 1e-4);

  s = Spatial{};
  s.position = {0, 0, 10};
  s.velocity = {0, 0, 34.33f};  // moving away at a tenth of the speed of sound
  EXPECT_NEAR(place(s).rate, 1 / 1.1, 1e-3);
}

}  // namespace
}  // namespace tessaly::sound
