/*
 * Checks CdAudio, which turns the CD functions into text commands sent to a MediaCommands object.
 * FakeDisc answers the status questions from its fields and logs every command, so the tests
 * compare the command sequences produced by play, seek and length queries, including each
 * temporary time-format change being set back. Further tests cover behaviour with no disc and with
 * NoCdDrive, the cutting of long answers and numberOf's digit parsing. FakeDrive stands in for a
 * platform::CdDrive behind CdDriveCommands, so the same CdAudio calls are checked against frame
 * positions on a real drive model.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "sound/CdAudio.h"
#include "sound/CdDriveCommands.h"

namespace tessaly::sound {
namespace {

// A drive with a disc: answers the status questions from its fields and records every command.
class FakeDisc final : public MediaCommands {
 public:
  // Logs the command first, then matches exact question texts; anything else is answered with an
  // empty string.
  std::string send(std::string_view command) override {
    sent.emplace_back(command);
    const std::string c(command);
    if (c == "status cdaudio media present") return present ? "true" : "false";
    if (c == "status cdaudio number of tracks") return std::to_string(tracks);
    if (c == "status cdaudio mode") return modes.empty() ? "stopped" : take(modes);
    // The position answer follows the time format last set: a track:min:sec:frame text in tmsf,
    // otherwise a millisecond count.
    if (c == "status cdaudio position") return format == "tmsf" ? position : std::to_string(positionMs);
    // "set cdaudio time format " is 24 characters, so this keeps the next word: "milliseconds
    // wait" gives "milliseconds"; with no later space, find returns npos and substr takes the
    // rest.
    if (c.starts_with("set cdaudio time format ")) format = c.substr(24, c.find(' ', 24) - 24);
    // The leading zero and the " ms" suffix make the answer something CdAudio can read only by
    // keeping digits, as numberOf does.
    if (c.starts_with("status cdaudio length")) return "0" + std::to_string(lengthMs) + " ms";
    return "";
  }
  // The commands after the last "status" question that decides nothing, for readable checks.
  std::vector<std::string> actions() const {
    // Keeps every logged command in order except "open cdaudio" and the status questions, wherever
    // they fall.
    std::vector<std::string> out;
    for (const auto& c : sent)
      if (c != "open cdaudio" && !c.starts_with("status")) out.push_back(c);
    return out;
  }
  // Pops and returns the first queued answer; callers check for emptiness first.
  static std::string take(std::vector<std::string>& v) {
    std::string s = v.front();
    v.erase(v.begin());
    return s;
  }

  bool present = true;
  int tracks = 12;
  std::vector<std::string> modes;  // answers to "status cdaudio mode", in turn; then "stopped"
  // Track 2, 3 minutes 15 seconds, frame 40.
  std::string position = "02:03:15:40";
  std::int32_t positionMs = 123456, lengthMs = 3600000;
  std::string format = "tmsf";
  std::vector<std::string> sent;
};

using Commands = std::vector<std::string>;

TEST(CdAudio, PlayRangesFollowTheNumberOfTracks) {
  struct Case {
    std::int32_t first, last;
    Commands actions;
  };
  // The expected commands: a range ends "to" the start of the next track (5 gives "to 6"); a range
  // ending on the last of the 12 tracks drops "to"; a reversed range only sets the format; a first
  // track of 0 is raised to 1.
  const Case cases[] = {
      {3, 5, {"set cdaudio time format tmsf wait", "play cdaudio from 3 to 6"}},
      {3, 12, {"set cdaudio time format tmsf wait", "play cdaudio from 3"}},
      {5, 3, {"set cdaudio time format tmsf wait"}},
      {0, 2, {"set cdaudio time format tmsf wait", "play cdaudio from 1 to 3"}},
  };
  for (const Case& c : cases) {
    FakeDisc disc;
    CdAudio(disc).play(c.first, c.last);
    EXPECT_EQ(disc.actions(), c.actions) << c.first << ".." << c.last;
  }
}

TEST(CdAudio, TrackLengthOutsideTheDiscAsksForNoLength) {
  // 0, 13 (past the 12 tracks) and -1 all return 0 without asking for a length.
  for (std::int32_t n : {0, 13, -1}) {
    FakeDisc disc;
    EXPECT_EQ(CdAudio(disc).trackLength(n), 0);
    for (const auto& c : disc.sent) EXPECT_FALSE(c.starts_with("status cdaudio length")) << c;
  }
  FakeDisc disc;
  disc.lengthMs = 245000;
  EXPECT_EQ(CdAudio(disc).trackLength(4), 245000);
  // The length is asked in milliseconds, after which the format goes back to tmsf.
  EXPECT_EQ(disc.actions(), (Commands{"set cdaudio time format milliseconds wait", "set cdaudio time format tmsf wait"}));
}

TEST(CdAudio, PositionsAndModes) {
  FakeDisc disc;
  CdAudio cd(disc);
  // 3 * 60 + 15 = 195 seconds gives 195000 ms; the 40 frames are dropped.
  EXPECT_EQ(cd.trackPosition(), 195000);  // track 2, 3:15, frames ignored
  EXPECT_EQ(cd.track(), 2);
  EXPECT_EQ(cd.position(), 123456);
  EXPECT_EQ(disc.format, "tmsf");  // every change of the time format is undone
  EXPECT_EQ(cd.length(), 3600000);
  EXPECT_EQ(disc.format, "tmsf");
  EXPECT_TRUE(cd.paused());  // a stopped disc counts as paused
  disc.modes = {"playing", "playing"};  // asked twice: paused, then stopped
  EXPECT_FALSE(cd.paused());
  disc.modes = {"playing"};
  EXPECT_TRUE(cd.playing());
  EXPECT_EQ(cd.number(), 12);
}

TEST(CdAudio, SetTrackPositionSeeksWithinTheCurrentTrack) {
  FakeDisc disc;
  disc.position = "04:00:10:00";
  // 90500 ms becomes 1:30 within track 4, dropping the half second; the last command restores tmsf
  // without "wait".
  CdAudio(disc).setTrackPosition(90500);
  EXPECT_EQ(disc.actions().back(), "set cdaudio time format tmsf");
  EXPECT_EQ(disc.actions()[disc.actions().size() - 2], "seek cdaudio to 4:1:30");

  FakeDisc playing;
  playing.modes = {"playing"};
  // While the disc plays, a new position is reached by playing from it, in milliseconds, instead
  // of seeking.
  CdAudio(playing).setPosition(5000);
  EXPECT_EQ(playing.actions(), (Commands{"set cdaudio time format milliseconds wait", "play cdaudio from 5000",
                                         "set cdaudio time format tmsf"}));
}

TEST(CdAudio, WithoutADiscQuestionsAnswerNoAndCommandsStay) {
  FakeDisc disc;
  disc.present = false;
  CdAudio cd(disc);
  EXPECT_FALSE(cd.playing() || cd.paused());
  // Every query reads 0 without a disc, so their sum must be 0.
  EXPECT_EQ(cd.number() + cd.track() + cd.length() + cd.position() + cd.trackPosition() + cd.trackLength(1), 0);
  cd.play(1, 3);
  cd.stop(), cd.pause(), cd.resume(), cd.setPosition(10), cd.setTrackPosition(10);
  // Apart from time-format changes, nothing is sent: no play, stop, pause, resume or seek.
  for (const auto& c : disc.actions()) EXPECT_TRUE(c.starts_with("set cdaudio time format")) << c;
}

TEST(CdAudio, NoDriveAnswersAsWithNoDisc) {
  NoCdDrive drive;
  CdAudio cd(drive);
  EXPECT_FALSE(cd.present());
  EXPECT_EQ(cd.number(), 0);
  EXPECT_EQ(cd.command("status cdaudio media present"), "false");
  EXPECT_EQ(cd.command("open waveaudio"), "");
}

TEST(CdAudio, AnswersAreCutToTheirBuffersAndNumbersTakeOnlyDigits) {
  // Only digits are kept: "12:34" gives 1234, and text with no digits gives 0.
  EXPECT_EQ(numberOf("12:34"), 1234);
  EXPECT_EQ(numberOf("none"), 0);
  EXPECT_EQ(numberOf(""), 0);
  FakeDisc disc;
  disc.tracks = 7;
  EXPECT_EQ(CdAudio(disc).command("status cdaudio number of tracks"), "7");
  class Long final : public MediaCommands {
    std::string send(std::string_view) override { return std::string(300, '1'); }
  } talkative;
  // A 300-character answer comes back cut to 254 characters.
  EXPECT_EQ(CdAudio(talkative).command("x").size(), 254u);
}

// A drive with a three-track disc (tracks of 3, 4 and 5 minutes after the 2-second lead-in) that
// plays what it is told, frame-exactly.
class FakeDrive final : public platform::CdDrive {
 public:
  // Frames per minute, the unit for the track starts below.
  static constexpr std::int32_t kMinute = 60 * platform::kCdFramesPerSecond;
  std::optional<Disc> disc() override {
    if (!inserted) return std::nullopt;
    // Track starts at frames 150, 150 + 3 minutes and 150 + 7 minutes, and a disc end at 150 + 12
    // minutes, so the tracks last 3, 4 and 5 minutes.
    return Disc{1, {150, 150 + 3 * kMinute, 150 + 7 * kMinute}, 150 + 12 * kMinute};
  }
  Mode mode() override { return inserted ? state : Mode::NoDisc; }
  std::int32_t position() override { return at; }
  // Logs the requested frame range and jumps the head to its start.
  void play(std::int32_t from, std::int32_t to) override {
    played.push_back({from, to});
    at = from;
    state = Mode::Playing;
  }
  void pause() override { state = Mode::Paused; }
  void resume() override {
    state = Mode::Playing;
    ++resumed;
  }
  void stop() override { state = Mode::Stopped; }
  void openDoor() override { inserted = false; }
  void closeDoor() override { inserted = true; }

  bool inserted = true;
  Mode state = Mode::Stopped;
  std::int32_t at = 150;
  int resumed = 0;
  std::vector<std::pair<std::int32_t, std::int32_t>> played;
};

TEST(CdDrive, TheCdFunctionsDriveARealDrive) {
  auto owned = std::make_unique<FakeDrive>();
  FakeDrive& drive = *owned;
  CdDriveCommands commands(std::move(owned));
  CdAudio cd(commands);
  constexpr std::int32_t kMinute = FakeDrive::kMinute;
  EXPECT_TRUE(cd.present());
  EXPECT_EQ(cd.number(), 3);
  // The disc length counts from the 150-frame lead-in: 12 minutes, not 12 minutes plus 2 seconds.
  EXPECT_EQ(cd.length(), 12 * 60000);
  EXPECT_EQ(cd.trackLength(2), 4 * 60000);
  cd.play(2, 2);  // track 2 up to the start of track 3
  ASSERT_EQ(drive.played.size(), 1u);
  // Track 2 plays from its start up to the start of track 3.
  EXPECT_EQ(drive.played[0], (std::pair{150 + 3 * kMinute, 150 + 7 * kMinute}));
  EXPECT_TRUE(cd.playing());
  drive.at = 150 + 3 * kMinute + 95 * platform::kCdFramesPerSecond + 40;  // track 2 at 1:35, frame 40
  EXPECT_EQ(cd.track(), 2);
  EXPECT_EQ(cd.trackPosition(), 95000);
  // Counted from the lead-in: 3 minutes of track 1 plus 95 s gives 275000 ms, and 40 frames add 40
  // * 1000 / 75 = 533 ms.
  EXPECT_EQ(cd.position(), (3 * 60 + 95) * 1000 + 40 * 1000 / 75);
  cd.pause();
  EXPECT_TRUE(cd.paused());
  cd.resume();
  EXPECT_EQ(drive.resumed, 1);
  cd.play(3, 3);  // the last track plays to the end of the disc
  EXPECT_EQ(drive.played.back(), (std::pair{150 + 7 * kMinute, 150 + 12 * kMinute}));
  cd.stop();
  // After play(3, 3) and stop the head is in track 3, so 90500 ms lands 90 s into it, with the
  // half second dropped.
  cd.setTrackPosition(90500);  // stopped: seeks; the next play starts there
  cd.command("play cdaudio");
  EXPECT_EQ(drive.played.back().first, 150 + 7 * kMinute + 90 * platform::kCdFramesPerSecond);
  EXPECT_EQ(cd.command("status cdaudio number of tracks"), "3");
  EXPECT_EQ(cd.command("open waveaudio"), "");
  cd.openDoor();
  EXPECT_FALSE(cd.present());
  // With the door open, the mode answer is "not ready".
  EXPECT_EQ(cd.command("status cdaudio mode"), "not ready");
  cd.play(1, 3);  // nothing without a disc
  // Still only the two play calls and the "play cdaudio" command.
  EXPECT_EQ(drive.played.size(), 3u);
}

}  // namespace
}  // namespace tessaly::sound
