/*
 * Runs each effect over impulses, tones and silence and measures the output: echo repeats and side
 * swapping, refusal of out-of-range settings, modulated delays at zero depth, gargle gating, a
 * band boost by the equaliser, a compressor's level, reverb tails, and makeEffect for every effect
 * in the chain order.
 */
#include <gtest/gtest.h>

#include "Signals.h"
#include "sound/Effects.h"

namespace tessaly::sound::test {
namespace {

// Interleaved stereo silence with a single click in the first frame.
std::vector<float> impulse(std::size_t frames, float left = 1, float right = 1) {
  std::vector<float> s(2 * frames, 0.0f);
  s[0] = left, s[1] = right;
  return s;
}
std::vector<float> samplesOf(const Pcm& pcm) { return pcm.samples; }
// Frames in `m` milliseconds at the mixer's rate.
std::size_t ms(float m) { return static_cast<std::size_t>(m * kSampleRate / 1000); }

TEST(Effects, EchoRepeatsAfterItsDelayAndPanDelaySwapsSides) {
  Echo echo;
  // With these values the expectations read half the dry signal, a left repeat after 100 ms, a
  // right repeat after 200 ms and a second left repeat at half the level.
  ASSERT_TRUE(echo.set({50, 50, 100, 200, 0}));
  auto s = impulse(ms(500));
  echo.process(s.data(), s.size() / 2);
  EXPECT_FLOAT_EQ(s[0], 0.5f);                  // dry half
  EXPECT_NEAR(s[2 * ms(100)], 0.5f, 1e-4);      // left repeat
  EXPECT_NEAR(s[2 * ms(200) + 1], 0.5f, 1e-4);  // right repeat
  EXPECT_NEAR(s[2 * ms(200)], 0.25f, 1e-4);     // left again, with half the feedback

  Echo pingPong;
  // The last value 1 swaps sides on each repeat, so a left-only click returns left at 100 ms and
  // right at 200 ms, with nothing left at 200 ms.
  ASSERT_TRUE(pingPong.set({100, 100, 100, 100, 1}));
  auto p = impulse(ms(300), 1, 0);
  pingPong.process(p.data(), p.size() / 2);
  EXPECT_NEAR(p[2 * ms(100)], 1, 1e-4);
  EXPECT_NEAR(p[2 * ms(200) + 1], 1, 1e-4);  // the second repeat on the other side
  EXPECT_NEAR(p[2 * ms(200)], 0, 1e-4);
}

TEST(Effects, ASetWithAValueOutOfRangeChangesNothing) {
  Echo echo;
  // Each set differs from a valid one in one value (a third value of 0, then a second value of
  // 101) and is refused whole.
  EXPECT_FALSE(echo.set({50, 50, 0, 500, 0}));
  EXPECT_FALSE(echo.set({50, 101, 500, 500, 0}));
  ModulatedDelay chorus(kChorus), flanger(kFlanger);
  EXPECT_TRUE(chorus.set({50, 10, 25, 1.1f, 1, 20, 3}));
  EXPECT_FALSE(flanger.set({50, 10, 25, 1.1f, 1, 20, 3}));  // a flanger's delay ends at 4 ms
  EXPECT_FALSE(chorus.set({50, 10, 25, 1.1f, 2, 16, 3}));
  Gargle gargle;
  EXPECT_FALSE(gargle.set({0, 0}));
  Compressor compressor;
  EXPECT_FALSE(compressor.set({0, 10, 40, -20, 3, 4}));
  Equalizer eq;
  EXPECT_FALSE(eq.set({8000, 12, 16}));
  Reverb reverb;
  EXPECT_FALSE(reverb.set({1, 0, 1000, 0.5f}));

  // The refused set left the default: half the echo after 500 ms.
  auto s = impulse(ms(600));
  echo.process(s.data(), s.size() / 2);
  // The default the refused sets left in place repeats at half the level 500 ms later.
  EXPECT_NEAR(s[2 * ms(500)], 0.5f, 1e-4);
}

TEST(Effects, ModulatedDelaysAtZeroDepthAreAPlainDelay) {
  for (EffectBit kind : {kChorus, kFlanger}) {
    ModulatedDelay e(kind);
    // At zero depth the click is absent from frame 0 and arrives whole 4 ms later, for both kinds.
    ASSERT_TRUE(e.set({100, 0, 0, 1, 1, 4, 2}));
    auto s = impulse(ms(10));
    e.process(s.data(), s.size() / 2);
    EXPECT_NEAR(s[0], 0, 1e-6);
    EXPECT_NEAR(s[2 * ms(4)], 1, 1e-4) << kind;
  }
}

TEST(Effects, GargleSquareWaveSilencesHalfOfEachCycle) {
  Gargle g;
  ASSERT_TRUE(g.set({100, 1}));
  // A 1000 Hz tone over 10 ms, one cycle of the 100 Hz gate: the first 5 ms pass and the rest is
  // silent.
  auto s = samplesOf(*tone(ms(10), 1000));
  g.process(s.data(), s.size() / 2);
  EXPECT_GT(rms(s, 0, 0, ms(5)), 0.3);
  EXPECT_EQ(rms(s, 0, ms(5) + 1, ms(10)), 0);
}

TEST(Effects, EqualizerBoostsItsBandOnly) {
  auto level = [](double hz) {
    Equalizer eq;
    EXPECT_TRUE(eq.set({1000, 6, 12}));
    auto s = samplesOf(*tone(ms(200), hz));
    eq.process(s.data(), s.size() / 2);
    // Measured over the second 100 ms, after the filter settles, in decibels against the untouched
    // 0.5-amplitude sine.
    return decibels(rms(s, 0, ms(100), ms(200)) / (0.5 / std::sqrt(2)));
  };
  // The centre frequency is raised by the 12 dB gain, while a tone at 100 Hz stays at its level.
  EXPECT_NEAR(level(1000), 12, 0.3);
  EXPECT_NEAR(level(100), 0, 0.5);
}

TEST(Effects, CompressorHoldsALoudToneNearTheThreshold) {
  Compressor c;
  ASSERT_TRUE(c.set({0, 1, 50, -20, 100, 0}));
  auto s = samplesOf(*tone(ms(500), 1000, 1.0f));
  c.process(s.data(), s.size() / 2);
  // Measured after the attack has settled, with RMS times √2 giving the sine's peak in decibels.
  const double peakDb = decibels(rms(s, 0, ms(300), ms(500)) * std::sqrt(2));
  EXPECT_NEAR(peakDb, -20, 2);
}

TEST(Effects, ReverbTailGrowsWithItsTime) {
  auto tail = [](float time) {
    Reverb r;
    EXPECT_TRUE(r.set({0, 0, time, 0.5f}));
    auto s = impulse(ms(1500));
    r.process(s.data(), s.size() / 2);
    return rms(s, 0, ms(1000), ms(1500));
  };
  // Between 1 and 1.5 s, a 3000 ms tail must be over ten times as loud as a 300 ms one.
  EXPECT_GT(tail(3000), 10 * tail(300));
  EXPECT_GT(tail(3000), 0);
}

TEST(Effects, EveryChainEffectIsMadeAndKeepsSilenceSilent) {
  // kChainOrder lists every chain effect; each must be built with the same kind and turn silence
  // into silence.
  for (EffectBit bit : kChainOrder) {
    auto e = makeEffect(bit);
    ASSERT_TRUE(e) << bit;
    EXPECT_EQ(e->kind(), bit);
    std::vector<float> s(2 * 1000, 0.0f);
    e->process(s.data(), 1000);
    EXPECT_EQ(rms(s, 0, 0, 1000), 0) << bit;
  }
}

}  // namespace
}  // namespace tessaly::sound::test
