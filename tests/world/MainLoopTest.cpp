/*
 * Tests the main loop end to end with a fake window and a recording graphics device, running
 * headless to an optional step limit. The window injects key presses or a close request at chosen
 * message-processing counts, and processing happens once before the first step and once after each
 * step. Instance 100001 counts steps in global.steps, traces each draw and traces the count in its
 * game-end event. Each test reads the traces, clears, swaps and window state afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "WorldHarness.h"
#include "graphics/Graphics.h"
#include "graphics/RecordingDevice.h"
#include "platform/FakeWindow.h"
#include "world/MainLoop.h"

namespace tessaly::world::testing {
namespace {

// Presses a key, or the close button, while the window's messages are processed for the n-th
// time (n a key of `presses`, or `closeAt`).
struct FakeWindow : platform::testing::FakeWindow {
  std::map<int, int> presses;  // processing count -> key
  int closeAt = -1;
  void processMessages(platform::WindowEvents& events) override {
    // The count carries over between runs unless a test resets it to 0.
    ++processed;
    if (presses.contains(processed)) events.keyChanged(presses[processed], true);
    if (processed == closeAt) events.closeRequested();
  }
};

struct MainLoopTest : ::testing::Test {
  Harness h;
  FakeWindow window;
  graphics::RecordingDevice device;
  std::int32_t a = h.object("a");
  void SetUp() override {
    h.on(a, ev_step, ev_step_normal, "global.steps += 1;");
    h.on(a, ev_draw, 0, "trace('draw');");
    h.on(a, ev_other, ev_game_end, "trace('game end ' + string(global.steps));");
    h.rt.functions.RegisterFunction("string", [](script::Call& c, script::RValue& r) { r = script::RValue(script::RString(std::to_string(script::toInt32(c.args[0].real)))); }, 1);
    // The room's creation code sets global.steps to 0, so each run counts its steps from 0.
    const auto r = h.room("r", {{0, 0, a, 100001, ""}}, "global.steps = 0;");
    h.roomRecord(r).caption = "Loop";
    // Colour 255 is expected to clear as ARGB 0xFFFF0000.
    h.roomRecord(r).backgroundColor = 255;
    ASSERT_TRUE(h.load());
    graphics::graphics(h.rt).setDevice(&device);
    graphics::graphics(h.rt).display.attach(&window);
  }
  bool play(std::optional<std::int64_t> steps) {
    RunControl control;
    control.headless = true;
    // An empty limit runs until something ends the game.
    control.stepLimit = steps;
    MainLoop loop(h.rt, window, control);
    return loop.run();
  }
};

TEST_F(MainLoopTest, TheStepLimitEndsTheGameWithItsEndEvents) {
  EXPECT_TRUE(play(3));
  // The room start draws and presents once, then every step.
  EXPECT_EQ(h.joined(), "draw draw draw draw game end 3");
  // One clear per drawn frame: the room start and three steps.
  ASSERT_EQ(device.clears.size(), 4u);
  for (const auto& clear : device.clears) EXPECT_EQ(clear.argb, 0xFFFF0000u);
  EXPECT_EQ(window.swaps, 4);
  EXPECT_EQ(window.title, "Loop");
  EXPECT_FALSE(world(h.rt).gameRunning);
}

TEST_F(MainLoopTest, EscapeEndsTheGameAtTheNextStepsStart) {
  // Processing 3 follows step 2, so escape ends the game at the start of step 3 with 2 steps
  // counted.
  window.presses[3] = 27;  // once before the first step, then after each step
  EXPECT_TRUE(play(std::nullopt));
  EXPECT_EQ(h.traced.back(), "game end 2");
}

TEST_F(MainLoopTest, F5SavesAndF6LoadsTheQuickSaveWhenTheSettingsAllow) {
  // Quick saves land in the current directory, so the test moves into a private temporary one and
  // restores it at the end.
  const auto dir = std::filesystem::temp_directory_path() / ("tessaly_quicksave_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  // The save file's name is built from the game id: _save77.sav.
  world(h.rt).gameId = 77;
  // Saved at the start of step 2 after one step; loaded at the start of step 4, two steps later.
  window.presses = {{2, 116}, {4, 117}};
  EXPECT_TRUE(play(5));
  // Steps 1 to 3 counted 3; loading returns the count to the saved 1, and steps 4 and 5 bring it
  // to 3.
  EXPECT_EQ(h.traced.back(), "game end 3");
  EXPECT_TRUE(std::filesystem::exists("_save77.sav"));
  std::filesystem::remove("_save77.sav");
  h.rt.settings.f5SaveF6Load = false;
  window.processed = 0;
  EXPECT_TRUE(play(5));
  // With the keys disabled, all five steps count.
  EXPECT_EQ(h.traced.back(), "game end 5");
  EXPECT_FALSE(std::filesystem::exists("_save77.sav"));
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(dir);
}

TEST_F(MainLoopTest, TheCloseButtonActsAsEscapeOrIsAnEvent) {
  h.on(a, ev_other, ev_close_button, "trace('close');");
  ASSERT_TRUE(h.load());
  window.closeAt = 2;
  h.rt.settings.closeAsEscape = false;
  EXPECT_TRUE(play(3));
  // The close request at processing 2 runs the close event during step 2, after the room-start and
  // first-step draws.
  EXPECT_EQ(h.joined(), "draw draw close draw draw game end 3");
  h.traced.clear();
  window.processed = 0;
  h.rt.settings.closeAsEscape = true;
  EXPECT_TRUE(play(3));
  // As escape, the close ends the game after 1 step.
  EXPECT_EQ(h.traced.back(), "game end 1");
}

TEST_F(MainLoopTest, AFatalErrorEndsTheGameAndTheRunReportsIt) {
  // Added while running: in step 2's begin step, global.steps is 1, so the room change fails.
  h.run("object_event_add(a, ev_step, ev_step_begin, 'if (global.steps == 1) room_goto(99);');");
  EXPECT_FALSE(play(10));
  EXPECT_EQ(h.traced.back(), "game end 1");
  EXPECT_EQ(h.window.messages.back(), "Unexisting room number: 99");
}

TEST_F(MainLoopTest, AnInactiveWindowLosesItsInputOrFreezesTheGame) {
  h.on(a, ev_step, ev_step_begin, "if (keyboard_check(32)) trace('held');");
  ASSERT_TRUE(h.load());
  window.presses = {{2, 32}};
  EXPECT_TRUE(play(3));
  // Key 32 pressed at processing 2 is held in the begin steps of steps 2 and 3.
  EXPECT_EQ(h.joined(), "draw draw held draw held draw game end 3");

  h.traced.clear();
  window.processed = 0;
  window.hasKeyboard = false;
  EXPECT_TRUE(play(3));
  // A window without the keyboard never delivers the press.
  EXPECT_EQ(h.joined(), "draw draw draw draw game end 3");

  h.traced.clear();
  window.processed = 0;
  h.rt.settings.freezeWhenInactive = true;
  EXPECT_TRUE(play(3));
  // Frozen: only the room start draws, and no step runs.
  EXPECT_EQ(h.joined(), "draw game end 0");
}

TEST_F(MainLoopTest, F4TogglesFullScreenWhenTheSettingsAllow) {
  // Three presses of F4 leave full screen on.
  window.presses = {{2, 115}, {3, 115}, {4, 115}};
  EXPECT_TRUE(play(4));
  EXPECT_TRUE(window.full);
  EXPECT_TRUE(graphics::graphics(h.rt).display.fullScreen());
  window.processed = 0;
  h.rt.settings.f4FullScreen = false;
  EXPECT_TRUE(play(4));
  // With F4 disabled the presses change nothing, so the window stays full from the previous run.
  EXPECT_TRUE(window.full);
}

// Automatic drawing off: steps neither draw nor present, until the game asks for a redraw.
TEST_F(MainLoopTest, WithoutAutomaticDrawingOnlyScreenRedrawShowsAFrame) {
  h.on(a, ev_step, ev_step_end, "if (global.steps == 2) screen_redraw();");
  ASSERT_TRUE(h.load());
  graphics::graphics(h.rt).display.automaticDraw = false;
  EXPECT_TRUE(play(3));
  // Only screen_redraw in step 2 draws; the room start does not.
  EXPECT_EQ(h.joined(), "draw game end 3");
  EXPECT_EQ(window.swaps, 1);
}

TEST_F(MainLoopTest, TheCursorSettingIsAppliedAtEachGameStart) {
  h.run("action_set_cursor(4, false);");
  EXPECT_EQ(world(h.rt).cursorSprite, 4);
  // Sprite 4 without the hardware cursor sets the window's cursor code to -1.
  EXPECT_EQ(window.cursorCode, -1);
  window.cursorCode = 0;  // the player's desktop changed it meanwhile
  play(1);
  // Starting the game applies the cursor setting again.
  EXPECT_EQ(window.cursorCode, -1);
  h.run("action_set_cursor(-1, true);");
  EXPECT_EQ(window.cursorCode, 0);
}

}  // namespace
}  // namespace tessaly::world::testing
