/*
 * Drives games with input recordings replayed in a headless run. A small player project reports
 * key presses, held keys, typed text and a click. The example maze is solved from its recording
 * and also replayed from a recording the run writes itself. Recordings that cannot be parsed or
 * opened end the run with status 2 before the game starts.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "e2e/GameFiles.h"
#include "e2e/Tessaly.h"

using namespace tessaly;
using e2e::runTessaly;
using e2e::write;

namespace {

// A player who walks right while the arrow is held, types a word and clicks.
void writeProject(const std::filesystem::path& dir) {
  write(dir / "game.json", R"({"roomOrder": ["room"]})");
  // steps counts step events, so the keypress message shows how many steps ran before the press
  // took effect.
  write(dir / "objects/obj_player.json", R"({
    "events": {
      "keyboard:right": "x += 4;",
      "keypress:right": "show_debug_message('right pressed at step ' + string(steps));",
      "keyrelease:right": "show_debug_message('right released at x ' + string(x));",
      "mouse:53": "show_debug_message('click at ' + string(mouse_x) + ',' + string(mouse_y));",
      "step": "steps += 1; if (keyboard_string != typed) { typed = keyboard_string; show_debug_message('typed ' + typed); }"
    }
  })");
  // The instance's creation code starts the counters that the step event compares against.
  write(dir / "rooms/room.json", R"({"instances": [{"object": "obj_player", "x": 100, "y": 10,
                                       "creationCode": "steps = 0; typed = '';"}]})");
}

TEST(InputGame, ARecordingPressesKeysTypesAndClicksStepByStep) {
  e2e::Scratch dir("input");
  writeProject(dir.path / "project");
  write(dir.path / "keys.txt",
        "# walk right for three steps, type hi, click\n"
        "2 key-down 39\n5 key-up 39\n6 char 104\n6 char 105\n7 mouse 30 40\n7 button-down 1\n8 button-up 1\n");
  const auto run = runTessaly("run --headless --steps 10 --input " + dir / "keys.txt" + " " + dir / "project");
  ASSERT_EQ(run.status, 0) << run.output;
  // Three held steps take x from 100 to 112, and the two char events at step 6 show together as
  // "hi".
  EXPECT_EQ(run.output,
            "right pressed at step 1\n"
            "right released at x 112\n"
            "typed hi\n"
            "click at 30,40\n");
}

// The example maze, walked with the keys and its gate opened with the mouse: its recording solves
// it, and the recording a run writes replays to the same end.
TEST(InputGame, TheMazeIsSolvedAndARecordingOfThatReplaysToTheSameEnd) {
  e2e::Scratch dir("maze");
  const auto maze = e2e::sourceDir() / "examples/maze";
  const std::string solved =
      "The gate opens\n"
      "Escaped with 30 points\n"
      "The player ends in cell 8,6 with 0 coins left\n";
  // --record writes the inputs of this run to session.txt, which the second run then replays.
  const auto first = runTessaly("run --headless --steps 300 --input " + (maze / "solution.txt").string() +
                                " --record " + dir / "session.txt " + maze.string());
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_EQ(first.output, solved);
  const auto replay = runTessaly("run --headless --steps 300 --input " + dir / "session.txt " + maze.string());
  ASSERT_EQ(replay.status, 0) << replay.output;
  EXPECT_EQ(replay.output, solved);
}

TEST(InputGame, AnUnreadableRecordingStopsTheRunBeforeTheGame) {
  e2e::Scratch dir("input-bad");
  writeProject(dir.path / "project");
  write(dir.path / "keys.txt", "1 key-down 39\nthree key-up 39\n");
  const auto bad = runTessaly("run --headless --steps 2 --input " + dir / "keys.txt" + " " + dir / "project");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("line 2 cannot be read"), std::string::npos) << bad.output;
  const auto missing = runTessaly("run --headless --steps 2 --input " + dir / "none.txt" + " " + dir / "project");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.output.find("cannot read the input recording"), std::string::npos) << missing.output;
}

}  // namespace
