/*
 * End-to-end tests that write small game projects as JSON files into a scratch folder, run the
 * tessaly program headless with a step limit, and compare its exit status and its exact debug
 * output. writeProject builds a two-room game that the first two tests share, while the later
 * tests build their own projects inline. Because the expected text is compared whole, it fixes the
 * order in which create, step, room end, room creation code, draw, alarm, time line, trigger and
 * game end events run.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "e2e/GameFiles.h"
#include "e2e/Tessaly.h"

using namespace tessaly;
using e2e::runTessaly;
using e2e::write;

namespace {

// Two rooms: the first's counter counts its steps with code and a drag-and-drop block, then moves
// on; the second's instance draws and ends the game from an alarm.
void writeProject(const std::filesystem::path& dir) {
  // roomOrder decides which room the game starts in and where room_goto_next leads from room_a.
  write(dir / "game.json", R"({"roomOrder": ["room_a", "room_b"]})");
  // The step list mixes plain code with action blocks. With the arguments n, 2 and 0, the test
  // expects the if-block to run only when n is 2. Step 1 therefore prints "step 1", and step 2
  // prints "two steps" and leaves the room without also printing "step 2".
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
  // action_set_alarm with 2 and 0 sets alarm 0. The expected output shows the draw line before the
  // alarm fires, and the drawn flag keeps every later draw silent.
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
  // The instance's creation code resets drawn before its draw event first reads it.
  write(dir / "rooms/room_b.json",
        R"({"creationCode": "show_debug_message('room b code');",
            "instances": [{"object": "obj_ender", "creationCode": "drawn = false;"}]})");
}

TEST(WorldGame, ObjectsWithCodeAndActionsPlayThroughTwoRooms) {
  e2e::Scratch dir("world");
  writeProject(dir.path / "project");
  // 50 steps is far more than this game needs, so the game's own game_end call ends the run, not
  // the limit.
  const auto run = runTessaly("run --headless --steps 50 " + dir / "project");
  ASSERT_EQ(run.status, 0) << run.output;
  // room_b's creation code prints after room_a's room end event. obj_ender has no room-end
  // handler, so only its game_end event prints when the game ends.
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
  // With one step the counter never reaches 2, yet its room end event still fires, just as
  // game_end would make it.
  const auto run = runTessaly("run --headless --steps 1 " + dir / "project");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "counter created in room_a\nstep 1\nleaving room_a\n");
}

// A time line started by the instance, and a trigger at the end of the step that watches it.
TEST(WorldGame, ATimeLineAndATriggerRunAtTheirSteps) {
  e2e::Scratch dir("world-timeline");
  const auto project = dir.path / "project";
  // trg_late is the only trigger listed, and its constant prints as 0 in the output below.
  write(project / "game.json", R"({"resources": {"triggers": ["trg_late"]}})");
  write(project / "timelines/tl_count.json", R"({"moments": [
    {"step": 0, "actions": "show_debug_message('moment 0 at step ' + string(steps));"},
    {"step": 2, "actions": "show_debug_message('moment 2 at step ' + string(steps));"}]})");
  // The expected output shows the trigger firing in the fourth step before that step's end-step
  // line. After its game_end, no "end step 4" follows.
  write(project / "triggers/trg_late.json",
        R"({"condition": "return timeline_position >= 4;", "moment": "end", "constant": "trg_late_c"})");
  write(project / "objects/obj_runner.json", R"({
    "events": {
      "create": "steps = 0; timeline_index = tl_count; timeline_running = true;",
      "step:begin": "steps += 1;",
      "step:end": "show_debug_message('end step ' + string(steps));",
      "trigger:trg_late": "show_debug_message('late at ' + string(timeline_position) + ', ' + string(trg_late_c)); game_end();"
    }
  })");
  write(project / "rooms/room_a.json", R"({"instances": [{"object": "obj_runner"}]})");
  const auto run = runTessaly("run --headless --steps 20 " + dir / "project");
  ASSERT_EQ(run.status, 0) << run.output;
  // Begin step runs before the time line, so moment 0 already sees steps as 1, and moment 2 falls
  // on the third step.
  EXPECT_EQ(run.output,
            "moment 0 at step 1\n"
            "end step 1\n"
            "end step 2\n"
            "moment 2 at step 3\n"
            "end step 3\n"
            "late at 4, 0\n");
}

// Saved in the first room, loaded from the second: the first room comes back as it was saved.
TEST(WorldGame, AGameSavedAndLoadedContinuesFromTheSave) {
  e2e::Scratch dir("world-save");
  const auto project = dir.path / "project";
  const std::string saveFile = dir / "slot.sav";
  // saveFile is pasted into the GML source between single quotes.
  write(project / "game.json", R"({"gameId": 31, "roomOrder": ["room_a", "room_b"]})");
  // The save happens at n == 2, before x is set to 999. Loading therefore brings back x as 5 and
  // global.note as kept, and the next step makes n 3 in room_a.
  write(project / "objects/obj_saver.json",
        R"({"events": {"create": "n = 0;", "step": "n += 1; if (n == 2) { global.note = 'kept'; game_save(')" +
            saveFile +
            R"('); x = 999; room_goto(room_b); } if (n == 3) { show_debug_message('back at ' + string(n) + ' x ' + string(x) + ' ' + global.note); game_end(); }"}})");
  // game_load replaces the room_b state, including the 'lost' note written just before it.
  write(project / "objects/obj_loader.json",
        R"({"events": {"create": "show_debug_message('in b'); global.note = 'lost'; game_load(')" + saveFile +
            R"(');"}})");
  write(project / "rooms/room_a.json", R"({"instances": [{"object": "obj_saver", "x": 5}]})");
  write(project / "rooms/room_b.json", R"({"instances": [{"object": "obj_loader"}]})");
  const auto run = runTessaly("run --headless --steps 20 " + dir / "project");
  ASSERT_EQ(run.status, 0) << run.output;
  // After the load, neither the x set after the save nor the note set in room_b survives.
  EXPECT_EQ(run.output, "in b\nback at 3 x 5 kept\n");
  EXPECT_TRUE(std::filesystem::exists(saveFile));
}

}  // namespace
