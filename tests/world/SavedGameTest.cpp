/*
 * Saves and loads games through game_save and game_load and checks what comes back. That includes
 * the current room, globals, score, lives, health, instances with their variables, alarms and
 * timelines, persistent rooms, inactive instances and tiles. Each test gets its own temporary
 * folder, named by process id and test name and removed afterwards. build() sets the game id and
 * last instance id, defines object a and two rooms, and starts the game. load() runs game_load and
 * then one step, after which the tests read the loaded state. Bad, missing and unwritable files
 * are checked to report one message, or none, and to leave the running game as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "WorldHarness.h"
#include "base/CStream.h"
#include "world/Instances.h"
#include "world/SavedGame.h"

namespace tessaly::world::testing {
namespace {

namespace fs = std::filesystem;

class SavedGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep the folders of concurrent runs and of separate tests
    // apart.
    dir = fs::temp_directory_path() / ("tessaly_saved_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    file = (dir / "game.sav").string();
  }
  // Removes the folder together with every file the test wrote.
  void TearDown() override { fs::remove_all(dir); }

  // Two rooms, the first persistent on request; `a` counts its steps in a variable.
  void build(bool persistentFirst = false) {
    // The save records this game id; a file carrying another id is refused.
    h.game.gameId = 4242;
    // Instance ids continue after 100010, so the first instance_create gives 100011.
    h.game.lastInstanceId = 100010;
    a = h.object("a");
    // Creation sets values the save must carry: a grid entry, alarm 4 at 50, and timeline 0 at
    // position 3.
    h.on(a, ev_create, 0,
         "steps = 0; grid[2, 3] = 'cell'; alarm[4] = 50; timeline_index = 0; timeline_position = 3;");
    h.on(a, ev_step, ev_step_normal, "steps += 1;");
    h.on(a, ev_alarm, 4, "steps = -1;");
    // Slot 0 gives timeline_index 0 a timeline to name.
    h.game.timeLines.slots.emplace_back().name = "tl";
    h.game.timeLines.slots.back().record.emplace();
    // first holds instances 100001 and 100002; second holds 100010.
    first = h.room("first", {{10, 20, a, 100001, ""}, {30, 40, a, 100002, ""}});
    h.roomRecord(first).persistent = persistentFirst;
    h.room("second", {{0, 0, a, 100010, ""}});
    h.start();
  }

  std::string saveCode() const { return "game_save('" + file + "');"; }
  void load(const std::string& name) {
    h.run("game_load('" + name + "');");
    h.step();
  }
  base::Bytes bytes() const {
    std::ifstream in(file, std::ios::binary);
    // Reads the whole file as bytes. A file that cannot be opened gives an empty result.
    return base::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void writeBytes(const base::Bytes& b) const {
    // Truncates, so shorter content replaces the whole file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }

  Harness h;
  fs::path dir;
  std::string file;
  std::int32_t a = -1, first = -1;
};

TEST_F(SavedGameTest, LoadingReturnsToTheSavedRoomAndState) {
  build();
  h.step(3);
  // After three steps alarm 4 is at 47. Instance 100002 is changed, and instance_create(1, 2, 0)
  // adds a third instance, 100011, before the save.
  h.run(
      "global.level = 7; globalvar declared; declared = 'd'; score = 120; lives = 2; health = 55.5;"
      "with (100002) { x = 99; steps = 40; path_speed = 3; timeline_running = true; }"
      "instance_create(1, 2, 0);" +
      saveCode());
  ASSERT_TRUE(h.window.messages.empty()) << h.window.messages[0];
  const std::int64_t savedSteps = world(h.rt).stepCounter;

  // Everything the save covers is changed and the game moves to room 1, so the load has something
  // to undo.
  h.run("global.level = 1; score = 0; lives = 9; health = 1; room_goto(1);");
  h.step(2);
  ASSERT_EQ(world(h.rt).roomIndex, 1);
  load(file);

  const World& w = world(h.rt);
  EXPECT_EQ(w.roomIndex, first);
  EXPECT_EQ(w.score, 120);
  EXPECT_EQ(w.lives, 2);
  EXPECT_EQ(w.health, 55.5);
  // The load came between steps and ran nothing: the counters are the saved ones.
  EXPECT_EQ(w.stepCounter, savedSteps);
  ASSERT_EQ(h.rt.instances.count(), 3u);
  const CInstance& b = *h.rt.instances.find(100002);
  EXPECT_EQ(b.x, 99);
  // The alarm was saved at 50 - 3 = 47.
  EXPECT_EQ(b.alarm[4], 47);
  EXPECT_EQ(b.path_speed, 3);
  EXPECT_EQ(b.timeline_index, 0);
  EXPECT_TRUE(b.timeline_running);
  h.traced.clear();
  h.run(
      "trace(global.level); trace(declared); with (100002) { trace(steps); trace(grid[2, 3]); }"
      "trace(instance_create(0, 0, 0));");
  // The new instance is 100012, so the saved id counter came back too. CountInstances then gives 3
  // + 1 = 4.
  EXPECT_EQ(h.joined(), "7 d 40 cell 100012");
  EXPECT_EQ(CountInstances(h.rt, a), 4);
}

TEST_F(SavedGameTest, RunningCopiesComeBackAndOthersStartFresh) {
  build(true);
  // first is persistent, so its instance 100001 is left in that room with x 500.
  h.run("with (100001) x = 500; room_goto(1);");
  h.step();
  h.run("with (100010) x = 77;" + saveCode());
  h.run("room_goto(0);");
  h.step();
  // The persistent copy is changed again after saving; the load must bring back 500.
  h.run("with (100001) x = 1;");
  load(file);
  EXPECT_EQ(world(h.rt).roomIndex, 1);
  EXPECT_EQ(h.rt.instances.find(100010)->x, 77);
  h.run("room_goto(0);");
  h.step();
  // The persistent first room as it was saved, not as it was left afterwards.
  EXPECT_EQ(h.rt.instances.find(100001)->x, 500);
  EXPECT_EQ(world(h.rt).running.size(), 2u);
}

TEST_F(SavedGameTest, DeactivatedInstancesAndTilesRoundTrip) {
  build();
  CRoom& room = *world(h.rt).room;
  room.tiles.push_back(Tile{.x = 1.5,
                            .y = 2,
                            .background = 3,
                            .left = 4,
                            .top = 5,
                            .width = 6,
                            .height = 7,
                            .depth = 8,
                            .id = 10000009,
                            .xscale = 2,
                            .yscale = 3,
                            .blend = 255,
                            .alpha = 0.5,
                            .visible = false});
  h.rt.instances.find(100002)->deactivated = true;
  // Applies the deactivation so that 100002 is saved as inactive.
  h.rt.instances.updateActivation();
  h.run(saveCode());
  h.run("room_goto(1);");
  h.step();
  load(file);
  // One active instance (100001) and one inactive instance (100002) come back.
  ASSERT_EQ(h.rt.instances.count(), 1u);
  ASSERT_EQ(h.rt.instances.inactiveCount(), 1u);
  EXPECT_EQ(h.rt.instances.inactiveAt(0).id, 100002);
  ASSERT_EQ(world(h.rt).room->tiles.size(), 1u);
  const Tile& t = world(h.rt).room->tiles[0];
  EXPECT_EQ(t.x, 1.5);
  EXPECT_EQ(t.blend, 255);
  EXPECT_EQ(t.alpha, 0.5);
  EXPECT_FALSE(t.visible);
}

TEST_F(SavedGameTest, BadFilesAreReportedAndChangeNothing) {
  build();
  h.run(saveCode());
  const base::Bytes good = bytes();
  // Writes value in little-endian order over the four bytes at offset at, keeping the rest of the
  // good file.
  auto withInteger = [&](std::size_t at, std::int32_t value) {
    base::Bytes b = good;
    for (int k = 0; k < 4; ++k)
      b[at + k] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * k));
    return b;
  };
  struct Case {
    const char* what;
    base::Bytes content;
    const char* message;
  };
  // Offset 0 holds the version and offset 4 the game id, matching the messages. The cut cases end
  // inside the header, inside the globals, and 12 bytes before the end.
  const std::vector<Case> cases = {
      {"another version", withInteger(0, 530), "Cannot load game saved with other version."},
      {"another game", withInteger(4, 4243), "This is a save file for a different game!"},
      {"empty", {}, "Failed to load game from file "},
      {"cut in the header", base::Bytes(good.begin(), good.begin() + 6), "Failed to load game from file "},
      {"cut in the globals", base::Bytes(good.begin(), good.begin() + 50), "Failed to load game from file "},
      {"cut in the last room", base::Bytes(good.begin(), good.end() - 12), "Failed to load game from file "},
  };
  h.run("room_goto(1);");
  h.step();
  // This state is set after reaching room 1, so any partial load would show in the score, the
  // instance count or global.kept.
  h.run("score = 33; global.kept = 1;");
  for (const Case& c : cases) {
    writeBytes(c.content);
    h.window.messages.clear();
    load(file);
    ASSERT_EQ(h.window.messages.size(), 1u) << c.what;
    EXPECT_EQ(h.window.messages[0].rfind(c.message, 0), 0u) << c.what << ": " << h.window.messages[0];
    EXPECT_EQ(world(h.rt).roomIndex, 1) << c.what;
    EXPECT_EQ(world(h.rt).score, 33) << c.what;
    EXPECT_EQ(h.rt.instances.count(), 1u) << c.what;
    h.traced.clear();
    h.run("trace(global.kept);");
    EXPECT_EQ(h.joined(), "1") << c.what;
  }
}

TEST_F(SavedGameTest, AMissingFileDoesNothingAtAll) {
  build();
  // A file that does not exist is ignored without a message, and the game stays in first with its
  // two instances.
  load((dir / "none.sav").string());
  EXPECT_TRUE(h.window.messages.empty());
  EXPECT_EQ(world(h.rt).roomIndex, first);
  EXPECT_EQ(h.rt.instances.count(), 2u);
}

TEST_F(SavedGameTest, SavingReportsWhatItCannotWrite) {
  build();
  // In secure mode saving is refused with a message, and no file is written.
  world(h.rt).secureMode = true;
  h.run(saveCode());
  ASSERT_EQ(h.window.messages.size(), 1u);
  EXPECT_NE(h.window.messages[0].find("In secure mode you cannot save game to file " + file),
            std::string::npos);
  EXPECT_FALSE(fs::exists(file));
  world(h.rt).secureMode = false;
  h.window.messages.clear();
  // The path runs through a folder that does not exist, so the file cannot be opened for writing.
  const std::string unwritable = (dir / "no such folder" / "x.sav").string();
  h.run("game_save('" + unwritable + "');");
  ASSERT_EQ(h.window.messages.size(), 1u);
  EXPECT_NE(h.window.messages[0].find("Failed to save game to file " + unwritable), std::string::npos);
}

}  // namespace
}  // namespace tessaly::world::testing
