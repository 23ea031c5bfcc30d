// Games with sounds run headless with --audio-out; the WAV file of the mix is measured.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <unistd.h>

#include "e2e/Tessaly.h"
#include "sound/SoundFiles.h"

using namespace tessaly;
using e2e::runTessaly;

namespace {

constexpr int kRate = 48000;
// 48000 / 30 = 1600 frames per step, with no remainder, so N steps are exactly N * 1600 frames.
constexpr std::size_t kStep = kRate / 30;  // frames per step at room speed 30

// The float stereo frames of a WAV file the runner wrote.
struct Mix {
  // Interleaved stereo: frame i is samples[2i] on the left and samples[2i + 1] on the right.
  std::vector<float> samples;
  std::size_t frames() const { return samples.size() / 2; }

  // Amplitude of `hz` in one channel over [from, to), by correlation with a sine and a cosine.
  double amplitude(double hz, std::size_t from, std::size_t to, int channel = 0) const {
    double s = 0, c = 0;
    for (std::size_t i = from; i < to; ++i) {
      const double phase = 2 * std::numbers::pi * hz * static_cast<double>(i) / kRate;
      s += samples[2 * i + channel] * std::sin(phase);
      c += samples[2 * i + channel] * std::cos(phase);
    }
    // For a sine of amplitude A at hz, s and c together reach A * n / 2 in magnitude whatever the
    // phase, so 2 * hypot / n recovers A. Example: a 0.5 tone over 1600 frames gives a hypot near
    // 400, and 2 * 400 / 1600 = 0.5. A 1000 Hz tone spans 48 frames per cycle, so one step holds
    // about 33.3 cycles, near enough to whole cycles for the tolerances used.
    return 2 * std::hypot(s, c) / static_cast<double>(to - from);
  }
};

Mix readMix(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Mix mix;
  // Walks the RIFF chunks after the 12-byte header. Each chunk is a 4-byte id and a 4-byte size
  // followed by its body, padded to an even length, hence the (size & 1).
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    std::uint32_t size;
    std::memcpy(&size, bytes.data() + at + 4, 4);
    if (bytes.compare(at, 4, "data") == 0) {
      // The data size is clipped to the bytes actually present, then cut to whole floats; without
      // a data chunk, samples stays empty.
      mix.samples.resize(std::min<std::size_t>(size, bytes.size() - at - 8) / sizeof(float));
      std::memcpy(mix.samples.data(), bytes.data() + at + 8, mix.samples.size() * sizeof(float));
      break;
    }
    at += 8 + size + (size & 1);
  }
  return mix;
}

// Amplitude ratio to decibels; half the amplitude is about -6 dB.
double decibels(double ratio) { return 20 * std::log10(ratio); }

// A project with a few test tones; each test gives the room's creation code.
class PlaySound : public ::testing::Test {
 protected:
  // Every test sees the same six sounds. snd_blip carries an echo effect, and the mus_ sounds are
  // of the background kind.
  PlaySound() : dir("sound") {
    writeSound("snd_low", sound::test::wavTone(0.5, 500), R"({"kind": "normal"})");
    writeSound("snd_high", sound::test::wavTone(0.5, 1000), R"({"kind": "normal"})");
    writeSound("snd_blip", sound::test::wavTone(0.1, 1000), R"({"kind": "normal", "effects": ["echo"]})");
    writeSound("mus_low", sound::test::wavTone(1.0, 500), R"({"kind": "background"})");
    writeSound("mus_high", sound::test::wavTone(1.0, 1000), R"({"kind": "background", "preload": false})");
    writeSound("mus_midi", sound::test::midiNote(), R"({"kind": "background"})", ".mid");
    std::ofstream(dir / "game.json") << "{}";
  }

  void writeSound(const std::string& name, const base::Bytes& wav, const std::string& json,
                  const std::string& type = ".wav") {
    std::filesystem::create_directories(dir.path / "sounds");
    // The audio data goes to sounds/<name><type>, and its settings go to a .json of the same name
    // beside it.
    std::ofstream(dir / ("sounds/" + name + type), std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    std::ofstream(dir / ("sounds/" + name + ".json")) << json;
  }

  // Writes the creation code to a file that room0.json points to, runs the project folder for
  // `steps` steps with the mix written to mix.wav, and reads the mix back. Each call overwrites
  // the room and the mix, so one test can call it several times.
  Mix play(const std::string& code, int steps = 60) {
    std::filesystem::create_directories(dir.path / "rooms");
    std::ofstream(dir / "rooms/room0.tsl") << code;
    std::ofstream(dir / "rooms/room0.json") << R"({"creationCode": {"file": "room0.tsl"}})";
    const auto run = runTessaly("run --headless --steps " + std::to_string(steps) + " --audio-out " + dir / "mix.wav " +
                                dir.path.string());
    EXPECT_EQ(run.status, 0) << run.output;
    return readMix(dir / "mix.wav");
  }

  e2e::Scratch dir;
  const double tone = 0.5;  // amplitude of every test tone
};

TEST_F(PlaySound, ATonePlaysFromTheFirstStepForItsLengthAndOneStepIsOneStepOfSamples) {
  const Mix mix = play("sound_play(snd_high);", 45);
  // 45 steps at 1600 frames each are exactly 72000 frames: one step of samples per step and none
  // extra.
  ASSERT_EQ(mix.frames(), 45 * kStep);
  EXPECT_NEAR(mix.amplitude(1000, 0, kStep), tone, 0.01);  // step 1
  EXPECT_NEAR(mix.amplitude(1000, 14 * kStep, 15 * kStep), tone, 0.01);
  // 0.5 s is 24000 frames, so everything from the 16th step on must be silent.
  EXPECT_LT(mix.amplitude(1000, 15 * kStep, 45 * kStep), 1e-4);  // 0.5 s is 15 steps
}

TEST_F(PlaySound, LoopingGoesOnAndStoppingSilences) {
  Mix mix = play("sound_loop(snd_high);");
  EXPECT_NEAR(mix.amplitude(1000, 50 * kStep, 60 * kStep), tone, 0.01);
  mix = play("sound_loop(snd_high); sound_stop(snd_high);");
  // Stopping in the same code that starts the loop must keep every sample of the tone out of the
  // mix, hence the tighter bound.
  EXPECT_LT(mix.amplitude(1000, 0, 60 * kStep), 1e-6);
}

TEST_F(PlaySound, VolumeAndPanInDecibels) {
  Mix mix = play("sound_volume(snd_high, 0.5); sound_play(snd_high);", 10);
  EXPECT_NEAR(decibels(mix.amplitude(1000, 0, 10 * kStep) / tone), -48, 0.2);
  mix = play("sound_pan(snd_high, 0.5); sound_play(snd_high);", 10);
  // With pan 0.5, the left channel is checked against the -50 dB level while the right stays at
  // the full tone.
  EXPECT_NEAR(decibels(mix.amplitude(1000, 0, 10 * kStep, 0) / tone), -50, 0.2);
  EXPECT_NEAR(mix.amplitude(1000, 0, 10 * kStep, 1), tone, 0.01);
}

TEST_F(PlaySound, AFadeReachesItsLevelInItsTime) {
  const Mix mix = play("sound_volume(snd_high, 0); sound_loop(snd_high); sound_fade(snd_high, 1, 1000);");
  EXPECT_LT(mix.amplitude(1000, 0, kStep), tone * 0.01);
  // Steps 14 to 16 lie around 0.5 s, halfway through the 1000 ms fade; the 2 dB tolerance covers
  // the level still moving within the window.
  EXPECT_NEAR(decibels(mix.amplitude(1000, 14 * kStep, 16 * kStep) / tone), -48, 2);  // halfway
  EXPECT_NEAR(mix.amplitude(1000, 30 * kStep, 60 * kStep), tone, 0.01);  // from 1 s on
}

TEST_F(PlaySound, BackgroundMusicReplacesMusicAndSoundsOverlap) {
  Mix mix = play("sound_play(mus_low); sound_play(mus_high);", 15);
  // Starting mus_high stops mus_low because both are background music, so 500 Hz is absent; two
  // normal sounds instead both play at full level.
  EXPECT_LT(mix.amplitude(500, 0, 15 * kStep), 1e-4);
  EXPECT_NEAR(mix.amplitude(1000, 0, 15 * kStep), tone, 0.01);
  mix = play("sound_play(snd_low); sound_play(snd_high);", 15);
  EXPECT_NEAR(mix.amplitude(500, 0, 15 * kStep), tone, 0.01);
  EXPECT_NEAR(mix.amplitude(1000, 0, 15 * kStep), tone, 0.01);
}

TEST_F(PlaySound, MidiMusicIsSynthesised) {
  if (!std::filesystem::exists("/usr/share/sounds/sf2/TimGM6mb.sf2")) GTEST_SKIP() << "no General MIDI SoundFont";
  const Mix mix = play("sound_play(mus_midi);", 30);
  double energy = 0;
  // Mean absolute level of the left channel over the first 15 steps. The 261.6 Hz check then looks
  // for the note itself.
  for (std::size_t i = 0; i < 15 * kStep; ++i) energy += std::fabs(mix.samples[2 * i]);
  EXPECT_GT(energy / (15 * kStep), 1e-3);  // middle C sounds in the first half second
  EXPECT_GT(mix.amplitude(261.6, 0, 15 * kStep), 1e-3);
}

TEST_F(PlaySound, AnEchoRepeatsAfterItsDelay) {
  const Mix mix = play("sound_effect_echo(snd_blip, 50, 0, 300, 300, 0); sound_play(snd_blip);", 30);
  // 48 frames per millisecond. Each window stays 5 to 10 ms clear of the edges of the 100 ms blip
  // and of its repeat at 300 ms, so no onset or ending falls inside a measured window.
  const std::size_t ms = kRate / 1000;
  EXPECT_NEAR(mix.amplitude(1000, 0, 100 * ms), tone / 2, 0.01);  // the dry half
  EXPECT_LT(mix.amplitude(1000, 110 * ms, 290 * ms), 1e-3);
  EXPECT_NEAR(mix.amplitude(1000, 305 * ms, 395 * ms), tone / 2, 0.02);
  EXPECT_LT(mix.amplitude(1000, 410 * ms, 1000 * ms), 1e-3);  // no feedback: one repeat
}

TEST_F(PlaySound, WithoutASoundDeviceTheGameGoesOn) {
  std::filesystem::create_directories(dir.path / "rooms");
  // Here the creation code is given inline in room0.json instead of in a file, and the sound plays
  // before the message.
  std::ofstream(dir / "rooms/room0.json") << R"({"creationCode": "sound_play(snd_high); show_debug_message(\"on\");"})";
  ::setenv("SDL_AUDIODRIVER", "none", 1);  // a driver that does not exist
  // The shell started by popen inherits this process's environment; the variable is removed right
  // afterwards so later tests get their usual driver.
  const auto run = runTessaly("run --headless --steps 3 " + dir.path.string());
  ::unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(run.status, 0);
  // A missing device only gives a warning with status 0, and the message printed after sound_play
  // shows that the code went on.
  EXPECT_NE(run.output.find("No sound device detected. Sounds might not play."), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("on\n"), std::string::npos) << run.output;
}

}  // namespace
