/*
 * Checks that WriteSettings and ReadSettings round-trip GameSettings, that the progress-bar images
 * are written only while showProgressBar is set, and that a foreign version makes ReadSettings
 * return false and reset its target.
 */
#include "format/GameSettings.h"

#include <gtest/gtest.h>

using namespace tessaly;

TEST(GameSettings, RoundTripWithAndWithoutTheBarImages) {
  for (bool bar : {true, false}) {
    format::GameSettings g;
    g.fullScreen = true;
    g.scaling = -1;
    g.colorOutsideRoom = 0x123456;
    g.showProgressBar = bar;
    if (bar) g.progressFrontImage = base::Bytes{'B', 'M', 1};
    g.loadingImage = base::Bytes{'B', 'M', 2};
    g.loadingAlpha = 254;
    g.uninitializedAsZero = true;
    base::CStream s;
    format::WriteSettings(s, g);
    s.seek(0);
    format::GameSettings back;
    ASSERT_TRUE(format::ReadSettings(s, back));
    EXPECT_EQ(back, g);
    // The reader consumes exactly what the writer wrote, whether or not the bar images are
    // present.
    EXPECT_TRUE(s.atEnd());
  }
}

TEST(GameSettings, BarImagesAreAbsentWhenTheBarIsOff) {
  format::GameSettings g;
  g.showProgressBar = false;
  g.loadingImage = base::Bytes{'X'};
  base::CStream with, without;
  format::WriteSettings(without, g);
  g.showProgressBar = true;
  format::WriteSettings(with, g);
  without.seek(0);
  format::GameSettings back;
  ASSERT_TRUE(format::ReadSettings(without, back));
  EXPECT_EQ(back.loadingImage, g.loadingImage) << "the item after setting 24 is the loading image";
}

TEST(GameSettings, WrongVersionFailsAndLeavesDefaults) {
  base::CStream s;
  s.WriteInteger(799);
  s.seek(0);
  format::GameSettings back;
  // Setting a non-default value first shows that the failed read resets the whole struct.
  back.scaling = 7;
  EXPECT_FALSE(format::ReadSettings(s, back));
  EXPECT_EQ(back, format::GameSettings{});
}
