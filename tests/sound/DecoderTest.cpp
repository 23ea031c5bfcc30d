/*
 * Checks decodeSound: a WAV comes out as stereo PCM at the mixer's sample rate, bytes that do not
 * form a valid sound give an empty result, and a MIDI file is kept as MIDI data that MidiStream
 * renders block by block, where tempo shortens the playing time.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Signals.h"
#include "SoundFiles.h"
#include "sound/Decoder.h"
#include "sound/MidiStream.h"

namespace tessaly::sound::test {
namespace {

TEST(Decoder, WaveBecomesStereoAtTheMixersRate) {
  // Half a second at 22050 Hz resampled to the mixer's rate should give about 24000 frames.
  const auto pcm = decodeSound(wavTone(0.5, 500, 0.5, 22050)).pcm;
  ASSERT_TRUE(pcm);
  EXPECT_NEAR(static_cast<double>(pcm->frames()), 24000, 2);
  // A sine of amplitude 0.5 has an RMS of 0.5 / √2, and the mono source must appear at that level
  // in both channels.
  EXPECT_NEAR(rms(pcm->samples, 0, 0, pcm->frames()), 0.5 / std::sqrt(2), 0.005);
  EXPECT_NEAR(rms(pcm->samples, 1, 0, pcm->frames()), 0.5 / std::sqrt(2), 0.005);
}

TEST(Decoder, BadBytesGiveNothing) {
  base::Bytes wav = wavTone(0.1);
  const base::Bytes cut(wav.begin(), wav.begin() + 30);
  // The last input is a MIDI header announcing 6 bytes of header data but carrying only one.
  for (const base::Bytes& bad : {base::Bytes{}, base::Bytes{1, 2, 3}, cut, base::Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 9}})
    EXPECT_FALSE(decodeSound(bad)) << bad.size();
  EXPECT_FALSE(decodeSoundFile("/nonexistent/file.wav"));
}

TEST(Decoder, MidiIsSynthesisedAsItPlaysAndTheTempoShortensIt) {
  // MIDI rendering needs this General MIDI SoundFont; without it the test is skipped.
  if (!std::filesystem::exists("/usr/share/sounds/sf2/TimGM6mb.sf2")) GTEST_SKIP() << "no General MIDI SoundFont";
  const SoundData song = decodeSound(midiNote());
  ASSERT_TRUE(song.midi);
  EXPECT_FALSE(song.pcm);
  // How long the song sounds, in 1024-frame blocks, until the stream ends.
  auto play = [&](float tempo, double& loudness) {
    auto stream = MidiStream::open(song.midi, false);
    std::vector<float> block(2 * 1024);
    int blocks = 0;
    loudness = 0;
    // Stops at 10 seconds' worth of blocks, or earlier when render reports that the stream has
    // ended.
    for (; blocks < 10 * kSampleRate / 1024; ++blocks) {
      std::fill(block.begin(), block.end(), 0.0f);
      if (!stream->render(block.data(), 1024, tempo)) break;
      loudness = std::max(loudness, rms(block, 0, 0, 1024));
    }
    return blocks;
  };
  double loudness = 0, fastLoudness = 0;
  const int normal = play(1, loudness), fast = play(2, fastLoudness);
  EXPECT_GT(loudness, 0.001);
  EXPECT_GT(fastLoudness, 0.001);
  EXPECT_GT(normal, kSampleRate / 2 / 1024);  // the half-second note, then its release
  EXPECT_LT(normal, 5 * kSampleRate / 1024);
  // Doubling the tempo must end the song in fewer blocks.
  EXPECT_LT(fast, normal);
}

}  // namespace
}  // namespace tessaly::sound::test
