/*
 * Runs the sound script functions through FunctionFixture. Each test builds a game with eight
 * sound slots in the order of the Sound enum, registers their names, and opens the sound system
 * with caller output and a per-process temporary folder, so tests pull audio with mix() and
 * inspect rt.sound directly. Messages passed to the display callback are kept in `shown`, errors
 * are counted with reports(), and the destructor closes the sound system before deleting the
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/Subsystems.h"
#include "Signals.h"
#include "SoundFiles.h"
#include "functions/FunctionFixture.h"
#include "sound/Decibels.h"
#include "sound/SoundSystem.h"

namespace tessaly::sound::test {
namespace {

using functions::Args;

// A ".wav" record with the given kind, optional bytes and preload flag.
format::SoundRecord record(std::int32_t kind, std::optional<base::Bytes> data, bool preload = true) {
  format::SoundRecord r;
  r.kind = kind;
  r.fileType = ".wav";
  r.fileName = "tone.wav";
  r.data = std::move(data);
  r.preload = preload;
  return r;
}

// Slot indexes, in the order the constructor pushes the slots; kEmpty has no record at all.
enum Sound { kTone, kLazy, kMusic, kMedia, kEmpty, kBad, k3d, kOtherMedia };

class SoundFunctions : public functions::FunctionFixture {
 protected:
  // The process id keeps test processes from sharing the temporary folder.
  SoundFunctions() : folder(std::filesystem::temp_directory_path() / ("tessaly-sound-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder);
    runtime::install(rt, {"sound"});
    format::GameFile game;
    const base::Bytes wav = wavTone(1.0);
    for (auto [name, r] : {std::pair{"snd_tone", std::optional(record(0, wav))},
                           {"snd_lazy", record(0, wav, false)},
                           {"snd_music", record(1, wav)},
                           {"snd_media", record(3, wav)},
                           {"", std::nullopt},
                           {"snd_bad", record(0, base::Bytes{1, 2, 3})},
                           {"snd_3d", record(2, wav)},
                           {"snd_other", record(3, wav)}}) {
      game.sounds.slots.push_back({name, r});
      // Names are added in the same order as the slots so that name and index match.
      rt.resourceNames.names(script::ResourceNames::Sounds).push_back(name);
    }
    SoundOptions options;
    options.output = SoundOptions::Output::Caller;
    options.tempFolder = folder.string();
    openSound(rt, game, options, [this](std::string_view m) { shown.emplace_back(m); });
  }
  ~SoundFunctions() override {
    closeSound(rt);
    std::filesystem::remove_all(folder);
  }

  std::vector<float> mix(std::size_t frames) {
    std::vector<float> out(2 * frames);
    rt.sound->mixer.mix(out.data(), frames);
    return out;
  }
  int reports(std::string_view message) const {
    // Counts messages that are exactly equal to the given text.
    return static_cast<int>(std::count(errors.messages.begin(), errors.messages.end(), message));
  }

  std::filesystem::path folder;
  std::vector<std::string> shown;
  // RMS of a 0.5-amplitude sine at full level, the reference for the decibel checks.
  const double full = 0.5 / std::sqrt(2);
};

TEST_F(SoundFunctions, MissingSoundsAreReportedExceptByTheQuestion) {
  // An empty slot, index 99 and index −1 each report "Sound does not exist.", while
  // sound_isplaying returns 0 without a report and nothing is shown.
  call("sound_play", {kEmpty});
  call("sound_volume", {99, 1});
  call("sound_effect_echo", {-1, 50, 50, 500, 500, 0});
  EXPECT_EQ(reports("Sound does not exist."), 3);
  EXPECT_EQ(real("sound_isplaying", {kEmpty}), 0);
  EXPECT_EQ(errors.messages.size(), 3u);
  EXPECT_TRUE(shown.empty());
}

TEST_F(SoundFunctions, TheSoundActionsHaveTheirOwnMessages) {
  // The action functions report their own texts; action_if_sound on an empty slot reports nothing.
  call("action_sound", {kEmpty, 0});
  call("action_end_sound", {99});
  EXPECT_EQ(real("action_if_sound", {kEmpty}), 0);
  EXPECT_EQ(errors.messages, (std::vector<std::string>{"Trying to play non-existing sound.",
                                                       "Trying to stop non-existing sound."}));
  call("action_sound", {kTone, 1});
  EXPECT_EQ(real("action_if_sound", {kTone}), 1);
  call("action_end_sound", {kTone});
  EXPECT_EQ(real("action_if_sound", {kTone}), 0);
}

TEST_F(SoundFunctions, ASoundWithoutPreloadLoadsAtItsFirstUse) {
  // A preloaded sound has a sample index; the lazy one has −1 until first use, and even the
  // sound_isplaying question loads it.
  EXPECT_GE(rt.sound->sounds[kTone]->sample, 0);
  EXPECT_EQ(rt.sound->sounds[kLazy]->sample, -1);
  EXPECT_EQ(real("sound_isplaying", {kLazy}), 0);
  EXPECT_GE(rt.sound->sounds[kLazy]->sample, 0);
  call("sound_play", {kLazy});
  EXPECT_EQ(real("sound_isplaying", {kLazy}), 1);
}

TEST_F(SoundFunctions, VolumeHalfIsMinus48DecibelsAndStopSilences) {
  // A volume of 0.5 maps to −4800 hundredths, the −48 dB measured below.
  call("sound_volume", {kTone, 0.5});
  call("sound_play", {kTone});
  EXPECT_NEAR(decibels(rms(mix(4800), 0, 0, 4800) / full), -48, 0.2);
  call("sound_stop", {kTone});
  EXPECT_EQ(real("sound_isplaying", {kTone}), 0);
  EXPECT_EQ(rms(mix(480), 0, 0, 480), 0);
}

TEST_F(SoundFunctions, ThreeDSettingsMoveOnlyThreeDSounds) {
  // kTone is kind 0 and ignores its 3D position, leaving both channels equal; k3d, of kind 2,
  // moves to the left.
  call("sound_3d_set_sound_position", {kTone, -10, 0, 0});
  call("sound_play", {kTone});
  auto out = mix(4800);
  EXPECT_NEAR(rms(out, 0, 0, 4800), rms(out, 1, 0, 4800), 1e-6);
  call("sound_stop", {kTone});
  call("sound_3d_set_sound_position", {k3d, -10, 0, 0});
  call("sound_play", {k3d});
  out = mix(4800);
  EXPECT_GT(rms(out, 0, 0, 4800), 0.01);
  EXPECT_LT(rms(out, 1, 0, 4800), 1e-6);
}

TEST_F(SoundFunctions, EffectsInstalledByTheSetTakeTheirParameters) {
  call("sound_effect_set", {kTone, 2 | 16});  // se_echo | se_reverb
  call("sound_effect_reverb", {kTone, 0, -96, 1000, 0.5});  // reverberation all but off
  // The echo's delays are 1500 ms on both sides, so nothing sounds until 72000 frames, after which
  // the 1 s tone repeats at full level.
  call("sound_effect_echo", {kTone, 100, 0, 1500, 1500, 0});
  call("sound_play", {kTone});
  const auto out = mix(3 * kSampleRate);
  EXPECT_LT(rms(out, 0, 0, 70000), 1e-3);  // only the echo sounds, 1.5 s late
  EXPECT_NEAR(rms(out, 0, 73000, 118000), full, 0.01);
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(SoundFunctions, MediaSoundsShareOnePlayer) {
  // A kind-3 sound has its bytes written to a temporary file and no longer keeps them in memory.
  EXPECT_EQ(real("sound_get_kind", {kMedia}), 3);
  ASSERT_FALSE(rt.sound->sounds[kMedia]->temporaryFile.empty());
  EXPECT_TRUE(std::filesystem::exists(rt.sound->sounds[kMedia]->temporaryFile));
  EXPECT_FALSE(rt.sound->sounds[kMedia]->data);
  call("sound_loop", {kMedia});
  EXPECT_EQ(real("sound_isplaying", {kMedia}), 1);
  // There is only one media player, so starting another media sound stops the first.
  call("sound_play", {kOtherMedia});
  EXPECT_EQ(real("sound_isplaying", {kMedia}), 0);
  call("sound_stop", {kMedia});  // not the open file: nothing happens
  EXPECT_EQ(real("sound_isplaying", {kOtherMedia}), 1);
  call("sound_stop", {kOtherMedia});
  EXPECT_EQ(real("sound_isplaying", {kOtherMedia}), 0);
}

TEST_F(SoundFunctions, SoundsThatDoNotDecodeFallBackToTheMediaPlayer) {
  // Bytes that fail to decode turn the sound into kind 3.
  EXPECT_EQ(real("sound_get_kind", {kBad}), 3);
  call("sound_play", {kBad});  // the player cannot open it either: silence
  EXPECT_EQ(real("sound_isplaying", {kBad}), 0);

  // With performance off, even a sound that decodes goes to the media player at its first play.
  rt.sound->samples.setPerformance(false);  // as without a sound device
  call("sound_play", {kLazy});
  EXPECT_EQ(real("sound_get_kind", {kLazy}), 3);
  EXPECT_TRUE(std::filesystem::exists(rt.sound->sounds[kLazy]->temporaryFile));
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(SoundFunctions, TheMediaPlayerRefusesLongFileNames) {
  const std::filesystem::path deep = folder / std::string(120, 'd');
  std::filesystem::create_directories(deep);
  rt.sound->tempFolder = deep.string();
  call("sound_discard", {kMedia});
  // Clearing the file name makes the next play write the data into the deep folder, whose
  // 120-character name makes the path too long for the player.
  rt.sound->sounds[kMedia]->temporaryFile.clear();
  rt.sound->sounds[kMedia]->data = wavTone(0.1);  // written again, now into the deep folder
  call("sound_play", {kMedia});
  EXPECT_EQ(errors.messages, std::vector<std::string>{"Music file name too long for player."});
  EXPECT_EQ(real("sound_isplaying", {kMedia}), 0);
}

TEST_F(SoundFunctions, AddReplaceDeleteAndTheTableQuestions) {
  const std::string file = (folder / "Added.WAV").string();
  // The file is given an uppercase extension, which the added sound keeps as its file type.
  std::ofstream(file, std::ios::binary) << std::string(reinterpret_cast<const char*>(wavTone(0.1).data()), wavTone(0.1).size());

  // A missing file returns −1 and leaves the table at its eight slots.
  EXPECT_EQ(real("sound_add", {(folder / "missing.wav").c_str(), 0, 1}), -1);
  EXPECT_EQ(rt.sound->sounds.size(), 8u);
  // The new sound takes index 8 and the name "__newsound8"; a preload value of 0.4 reads back as
  // 0.
  EXPECT_EQ(real("sound_add", {file.c_str(), 1, 0.4}), 8);
  EXPECT_EQ(text("sound_get_name", {8}), "__newsound8");
  EXPECT_EQ(real("sound_get_kind", {8}), 1);
  EXPECT_EQ(real("sound_get_preload", {8}), 0);
  EXPECT_EQ(rt.sound->sounds[8]->fileType, ".WAV");

  // A replace that fails returns 0 and still empties the slot, whose kind then reads −1.
  EXPECT_EQ(real("sound_replace", {kTone, (folder / "missing.wav").c_str(), 0, 1}), 0);
  EXPECT_EQ(real("sound_get_kind", {kTone}), -1);  // emptied by the attempt
  EXPECT_EQ(real("sound_replace", {kTone, file.c_str(), 2, 1}), 1);
  EXPECT_EQ(real("sound_get_kind", {kTone}), 2);

  // After the delete, the queries give "<undefined>" or −1, and a second delete or replace on the
  // slot each report once.
  EXPECT_EQ(real("sound_delete", {8}), 1);
  EXPECT_EQ(real("sound_exists", {8}), 0);
  EXPECT_EQ(text("sound_name", {8}), "<undefined>");
  EXPECT_EQ(real("sound_get_kind", {8}), -1);
  EXPECT_EQ(real("sound_get_preload", {8}), -1);
  EXPECT_EQ(real("sound_delete", {8}), 0);
  EXPECT_EQ(real("sound_replace", {8, file.c_str(), 0, 1}), 0);
  EXPECT_EQ(reports("Trying to delete non-existing sound."), 1);
  EXPECT_EQ(reports("Trying to replace non-existing sound."), 1);

  EXPECT_EQ(real("sound_exists", {2.5}), 1);  // halves round to even: sound 2
  EXPECT_EQ(real("sound_exists", {kEmpty}), 0);
  // Discarding drops the sample index to −1, and restoring loads it again.
  call("sound_discard", {kMusic});
  EXPECT_EQ(rt.sound->sounds[kMusic]->sample, -1);
  call("sound_restore", {kMusic});
  EXPECT_GE(rt.sound->sounds[kMusic]->sample, 0);
}

TEST(SoundLevels, TheGamesLevelsInHundredthsOfADecibel) {
  // Worked values: volume runs from −9600 at 0 to 0 at 1, with 0.5 giving −4800; the master level
  // is clamped to −10000 to 1000; a pan of −0.5 gives −5000; a cone outside volume of 0.25 gives
  // −7500.
  EXPECT_EQ(pathLevel(0), -9600);
  EXPECT_EQ(pathLevel(1), 0);
  EXPECT_EQ(pathLevel(0.5), -4800);
  EXPECT_EQ(masterLevel(1), 1000);
  EXPECT_EQ(masterLevel(0), -10000);
  EXPECT_EQ(masterLevel(2), 1000);
  EXPECT_EQ(masterLevel(-1), -10000);
  EXPECT_EQ(bufferPan(-0.5), -5000);
  EXPECT_EQ(coneOutsideLevel(0.25), -7500);
}

}  // namespace
}  // namespace tessaly::sound::test
