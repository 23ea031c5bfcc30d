#include <gtest/gtest.h>

#include <fstream>

#include "e2e/Tessaly.h"

using namespace tessaly;
using e2e::runTessaly;

namespace {

void write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// Two rooms: the first's counter counts its steps with code and a drag-and-drop block, then moves
// on; the second's instance draws and ends the game from an alarm.
void writeProject(const std::filesystem::path& dir) {
  write(dir / "game.json", R"({"roomOrder": ["room_a", "room_b"]})");
  write(dir / "objects/obj_counter.json", R"({
    "events": {
      "create": "n = 0; show_debug_message('counter created in ' + room_get_name(room));",
      "step": [
        "n += 1;",
        {"execution": "function", "function": "action_if_variable", "question": true,
         "arguments": ["n", "2", "0"], "argumentKinds": [0, 0, 0]},
        {"kind": "begin"},
        "show_debug_message('two steps');",
        {"kind": "code", "execution": "code", "arguments": ["room_goto_next();"], "argumentKinds": [1]},
        {"kind": "end"},
        {"kind": "else"},
        "show_debug_message('step ' + string(n));"
      ],
      "other:room_end": "show_debug_message('leaving ' + room_get_name(room));"
    }
  })");
  write(dir / "objects/obj_ender.json", R"({
    "events": {
      "create": [{"execution": "function", "function": "action_set_alarm", "arguments": ["2", "0"],
                  "argumentKinds": [0, 0]}],
      "draw": "if (!drawn) show_debug_message('drawn at depth ' + string(depth)); drawn = true;",
      "alarm:0": "show_debug_message('alarm'); game_end();",
      "other:game_end": "show_debug_message('game end');"
    },
    "depth": 5
  })");
  write(dir / "rooms/room_a.json", R"({"instances": [{"object": "obj_counter", "x": 10, "y": 10}]})");
  write(dir / "rooms/room_b.json",
        R"({"creationCode": "show_debug_message('room b code');",
            "instances": [{"object": "obj_ender", "creationCode": "drawn = false;"}]})");
}

TEST(WorldGame, ObjectsWithCodeAndActionsPlayThroughTwoRooms) {
  e2e::Scratch dir("world");
  writeProject(dir.path / "project");
  const auto run = runTessaly("run --headless --steps 50 " + dir / "project");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output,
            "counter created in room_a\n"
            "step 1\n"
            "two steps\n"
            "leaving room_a\n"
            "room b code\n"
            "drawn at depth 5\n"
            "alarm\n"
            "game end\n");
}

TEST(WorldGame, TheStepLimitEndsTheGameAsGameEndWould) {
  e2e::Scratch dir("world-steps");
  writeProject(dir.path / "project");
  const auto run = runTessaly("run --headless --steps 1 " + dir / "project");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "counter created in room_a\nstep 1\nleaving room_a\n");
}

}  // namespace
