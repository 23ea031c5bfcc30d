#include <gtest/gtest.h>

#include <filesystem>

#include "Signals.h"
#include "SoundFiles.h"
#include "sound/Decoder.h"

namespace tessaly::sound::test {
namespace {

TEST(Decoder, WaveBecomesStereoAtTheMixersRate) {
  Decoder d;
  const auto pcm = d.decode(wavTone(0.5, 500, 0.5, 22050));
  ASSERT_TRUE(pcm);
  EXPECT_NEAR(static_cast<double>(pcm->frames()), 24000, 2);
  EXPECT_NEAR(rms(pcm->samples, 0, 0, pcm->frames()), 0.5 / std::sqrt(2), 0.005);
  EXPECT_NEAR(rms(pcm->samples, 1, 0, pcm->frames()), 0.5 / std::sqrt(2), 0.005);
  EXPECT_FALSE(pcm->followsTempo);
}

TEST(Decoder, BadBytesGiveNothing) {
  Decoder d;
  base::Bytes wav = wavTone(0.1);
  const base::Bytes cut(wav.begin(), wav.begin() + 30);
  for (const base::Bytes& bad : {base::Bytes{}, base::Bytes{1, 2, 3}, cut, base::Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 9}})
    EXPECT_FALSE(d.decode(bad)) << bad.size();
  EXPECT_FALSE(d.decodeFile("/nonexistent/file.wav"));
}

TEST(Decoder, MidiIsRenderedWithTheInstalledSoundFont) {
  if (!std::filesystem::exists("/usr/share/sounds/sf2/TimGM6mb.sf2")) GTEST_SKIP() << "no General MIDI SoundFont";
  Decoder d;
  const auto pcm = d.decode(midiNote());
  ASSERT_TRUE(pcm);
  EXPECT_TRUE(pcm->followsTempo);
  EXPECT_GT(pcm->frames(), std::size_t{kSampleRate / 2});
  EXPECT_LT(pcm->frames(), std::size_t{5 * kSampleRate});
  EXPECT_GT(rms(pcm->samples, 0, 0, kSampleRate / 2), 0.001);
}

}  // namespace
}  // namespace tessaly::sound::test
