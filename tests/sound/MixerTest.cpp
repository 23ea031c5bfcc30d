/*
 * Drives the Mixer directly: paths come from addPath (3D or not), sounds are played on a path, and
 * mix fills interleaved stereo frames. The cases cover voices ending or looping, level and pan in
 * hundredths of a decibel, fades over time, a primary voice displacing the previous primary,
 * effect changes allowed only on a quiet path, an echo outliving its voice, the master level, and
 * 3D placement overriding pan. The fixture renders a requested number of frames into a new buffer.
 */
#include <gtest/gtest.h>

#include "Signals.h"
#include "sound/Mixer.h"

namespace tessaly::sound::test {
namespace {

class MixerTest : public ::testing::Test {
 protected:
  std::vector<float> render(std::size_t frames) {
    std::vector<float> out(2 * frames);
    mixer.mix(out.data(), frames);
    return out;
  }
  Mixer mixer;
};

TEST_F(MixerTest, AVoiceEndsWithItsSoundUnlessItLoops) {
  const PathId once = mixer.addPath(false), looped = mixer.addPath(false);
  // Arguments after the sound are loop and primary; neither voice here is primary, so both sound
  // at once.
  mixer.play(once, tone(1000), false, false);
  mixer.play(looped, tone(1000), true, false);
  const auto out = render(3000);
  // For the first 1000 frames the two in-phase tones add up to twice the RMS; after that only the
  // looping one remains.
  EXPECT_NEAR(rms(out, 0, 0, 1000), 2 * 0.5 / std::sqrt(2), 0.01);
  EXPECT_NEAR(rms(out, 0, 1000, 3000), 0.5 / std::sqrt(2), 0.01);
  EXPECT_FALSE(mixer.playing(once));
  EXPECT_TRUE(mixer.playing(looped));
  mixer.stop(looped);
  EXPECT_FALSE(mixer.playing(looped));
  EXPECT_EQ(rms(render(100), 0, 0, 100), 0);
}

TEST_F(MixerTest, LevelAndPanInHundredthsOfADecibel) {
  struct Case {
    std::int32_t level, pan;
    double leftDb, rightDb;  // kSilent: nothing at all
  };
  constexpr double kSilent = -1000;
  // Pan at +5000 lowers the left by 50 dB and −2000 lowers the right by 20 dB; at +10000 the left
  // is fully silent while −600 still sets the right to −6 dB.
  for (const Case c : {Case{0, 0, 0, 0}, Case{-4800, 0, -48, -48}, Case{0, 5000, -50, 0}, Case{0, -2000, 0, -20},
                       Case{-600, 10000, kSilent, -6}}) {
    Mixer m;
    const PathId p = m.addPath(false);
    m.setLevel(p, c.level, 0);
    m.setPan(p, c.pan);
    m.play(p, tone(4800), false, false);
    std::vector<float> out(2 * 4800);
    m.mix(out.data(), 4800);
    const double full = 0.5 / std::sqrt(2);
    const double left = rms(out, 0, 0, 4800), right = rms(out, 1, 0, 4800);
    if (c.leftDb == kSilent) EXPECT_EQ(left, 0);
    else EXPECT_NEAR(decibels(left / full), c.leftDb, 0.1);
    EXPECT_NEAR(decibels(right / full), c.rightDb, 0.1) << c.level << " " << c.pan;
  }
}

TEST_F(MixerTest, AFadeReachesItsLevelInTheGivenTime) {
  const PathId p = mixer.addPath(false);
  // Starts at −9600, which is silence, then fades to 0 over 1000 ms, which is 48000 frames.
  mixer.setLevel(p, -9600, 0);
  mixer.play(p, tone(4800), true, false);
  mixer.setLevel(p, 0, 1000);  // 48000 frames
  const auto out = render(60000);
  const double full = 0.5 / std::sqrt(2);
  EXPECT_LT(rms(out, 0, 0, 480), full * 0.01);
  // At 24000 frames, halfway through, the level is −48 dB, so the fade runs evenly in decibels.
  EXPECT_NEAR(decibels(rms(out, 0, 23520, 24480) / full), -48, 1);  // halfway in decibels
  EXPECT_LT(decibels(rms(out, 0, 46000, 47000) / full), -0.5);
  EXPECT_NEAR(rms(out, 0, 48100, 60000), full, 0.005);
}

TEST_F(MixerTest, APrimaryVoiceReplacesTheOtherPrimaryAndSecondaryVoicesOverlap) {
  const PathId musicA = mixer.addPath(false), musicB = mixer.addPath(false);
  const PathId shotA = mixer.addPath(false), shotB = mixer.addPath(false);
  const auto quiet = tone(4800, 1000, 0.2f);
  // Two primary voices and two secondary ones: starting musicB stops musicA and leaves the
  // secondaries playing.
  mixer.play(musicA, quiet, true, true);
  mixer.play(shotA, quiet, true, false);
  mixer.play(shotB, quiet, true, false);
  mixer.play(musicB, quiet, true, true);
  EXPECT_FALSE(mixer.playing(musicA));
  EXPECT_TRUE(mixer.playing(musicB) && mixer.playing(shotA) && mixer.playing(shotB));
  const auto out = render(4800);
  EXPECT_NEAR(rms(out, 0, 0, 4800), 3 * 0.2 / std::sqrt(2), 0.01);  // in phase: three tones add up
}

TEST_F(MixerTest, EffectsChangeOnlyWhileThePathIsQuiet) {
  const PathId p = mixer.addPath(false);
  mixer.play(p, tone(1000), false, false);
  // Refused while the 1000-frame voice plays; once it has been rendered to its end the path is
  // quiet and the change is accepted.
  EXPECT_FALSE(mixer.setEffects(p, kEcho));
  render(1000);
  EXPECT_TRUE(mixer.setEffects(p, kEcho));
}

TEST_F(MixerTest, AnEchoRingsOnAfterItsVoiceEnded) {
  const PathId p = mixer.addPath(false);
  ASSERT_TRUE(mixer.setEffects(p, kEcho));
  mixer.play(p, tone(4800), false, false);
  const auto out = render(48000);
  // 500 ms is 24000 frames; this window holds the default echo's first repeat.
  EXPECT_GT(rms(out, 0, 24000, 28800), 0.05);  // the first repeat, 500 ms later
  EXPECT_FALSE(mixer.playing(p));
}

TEST_F(MixerTest, MasterLevelIsFullScaleAtTheRunnersSetting) {
  const PathId p = mixer.addPath(false);
  mixer.play(p, tone(4800), false, false);
  // Full scale lies at +1000, so −1000 is 2000 hundredths, or 20 dB, below it.
  mixer.setMasterLevel(-1000);
  EXPECT_NEAR(decibels(rms(render(4800), 0, 0, 4800) / (0.5 / std::sqrt(2))), -20, 0.1);
}

TEST_F(MixerTest, ThreeDPathsIgnorePanAndFollowTheirPlace) {
  const PathId p = mixer.addPath(true);
  // The pan is set to the far right, but the 3D path ignores it and follows its position on the
  // left.
  mixer.setPan(p, 10000);
  mixer.editSpatial(p, [](Spatial& s) { s.position = {-2, 0, 0}; });
  mixer.play(p, tone(4800), false, false);
  const auto out = render(4800);
  EXPECT_GT(rms(out, 0, 0, 4800), 0.2);
  EXPECT_LT(rms(out, 1, 0, 4800), 1e-3);
}

}  // namespace
}  // namespace tessaly::sound::test
