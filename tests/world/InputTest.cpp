/*
 * Tests keyboard, mouse and joystick input at three levels. InputState is checked for pressed,
 * held and released keys, key mapping, typed text and clearing. A running game shows which
 * keyboard and mouse events a step runs and what the input functions report. The text input
 * recording is read, written back, replayed by step and produced by a recorder that passes events
 * on to the game.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "WorldHarness.h"
#include "world/InputRecording.h"
#include "world/InputState.h"

namespace tessaly::world::testing {
namespace {

TEST(InputState, KeysPressOnceHeldAndMapped) {
  InputState in;
  // Key 37 is pressed and held, and a second keyDown mimics auto-repeat.
  in.keyDown(37);
  in.keyDown(37);  // auto-repeat
  EXPECT_TRUE(in.keyHeld[37]);
  EXPECT_TRUE(in.keyPressed[37]);
  // Ending the step clears the pressed flag; held stays.
  in.endOfStep();
  in.keyDown(37);
  EXPECT_FALSE(in.keyPressed[37]) << "a held key does not press again";
  in.keyUp(37);
  // After release, keyboardKey drops to 0 while keyboardLastKey keeps 37.
  EXPECT_EQ(in.keyboardKey, 0);
  EXPECT_TRUE(in.keyReleased[37]);
  EXPECT_EQ(in.keyboardLastKey, 37);

  // A key mapped to 66 sets keyHeld and keyboardLastKey for 66, not for 65.
  in.keyMap[65] = 66;
  in.keyDown(65);
  EXPECT_EQ(in.keyboardLastKey, 66);
  EXPECT_TRUE(in.keyHeld[66]);
  EXPECT_FALSE(in.keyHeld[65]);
  in.keyMap[67] = 300;  // mapped outside 0..255: ignored
  in.keyDown(67);
  EXPECT_EQ(in.keyboardLastKey, 66);
}

TEST(InputState, TypedTextKeepsTheLast1025CharactersAndHonoursBackspace) {
  InputState in;
  // 1100 characters; only the last 1025 are kept, ending with 'a' + 1099 % 26 = 'a' + 7.
  for (int i = 0; i < 1100; ++i) in.character(static_cast<std::uint8_t>('a' + i % 26));
  EXPECT_EQ(in.keyboardString.size(), 1025u);
  EXPECT_EQ(in.keyboardString.back(), static_cast<char>('a' + 1099 % 26));
  in.character('!');
  EXPECT_EQ(in.keyboardString.size(), 1025u);
  EXPECT_EQ(in.keyboardString.back(), '!');
  in.character(8);  // the trim to 1024 comes first, then the backspace
  EXPECT_EQ(in.keyboardString.size(), 1023u);
  in.character(13);  // control characters only become the last character
  EXPECT_EQ(in.keyboardString.size(), 1023u);
  EXPECT_EQ(in.keyboardLastChar, "\r");
}

TEST(InputState, ClearForgetsEverythingButTheMap) {
  InputState in;
  in.keyMap[1] = 2;
  in.keyDown(40);
  in.character('x');
  in.buttonDown(2);
  in.wheelUp = true;
  in.clear();
  EXPECT_FALSE(in.keyHeld[40]);
  EXPECT_EQ(in.keyboardString, "");
  // buttonDown(2) set mouseLastButton, and clear() resets it to 0.
  EXPECT_EQ(in.mouseLastButton, 0);
  EXPECT_FALSE(in.buttonHeld[2]);
  EXPECT_FALSE(in.wheelUp);
  EXPECT_EQ(in.keyMap[1], 2);
}

struct InputGame : ::testing::Test {
  Harness h;
  std::int32_t a = h.object("a");
  void SetUp() override {
    h.on(a, ev_keyboard, 37, "trace('held');");
    h.on(a, ev_keypress, 37, "trace('pressed');");
    h.on(a, ev_keyrelease, 37, "trace('released');");
    // Key 0 of the keyboard event fires when no key is held, and key 1 of the press event fires
    // for any key press.
    h.on(a, ev_keyboard, 0, "trace('none');");
    h.on(a, ev_keypress, 1, "trace('any press');");
    h.on(a, ev_mouse, 53, "trace('left press ' + string(mouse_check_button_pressed(mb_left)));");
    h.on(a, ev_mouse, 60, "trace('wheel');");
    h.rt.functions.RegisterFunction("string", [](script::Call& c, script::RValue& r) {
      r = script::RValue(script::RString(std::to_string(script::toInt32(c.args[0].real))));
    }, 1);
    h.room("r", {{0, 0, a, 100001, ""}});
    h.start();
  }
};

TEST_F(InputGame, AKeyPressedAndReleasedBetweenStepsRunsAllThreeEventsInTheNextStep) {
  // Down and up before the step, so the key is never seen held at a step boundary.
  world(h.rt).input.keyDown(37);
  world(h.rt).input.keyUp(37);
  h.step();
  EXPECT_EQ(h.joined(), "held pressed any press released");
  h.traced.clear();
  h.step();
  // With no key held afterwards, only the no-key event runs.
  EXPECT_EQ(h.joined(), "none");
}

TEST_F(InputGame, GlobalMouseEventsAndTheWheelRunForEveryInstance) {
  InputState& in = world(h.rt).input;
  in.buttonDown(1);
  in.wheelUp = true;
  h.step();
  // The no-key event runs first, then the left press and the wheel events, in that order.
  EXPECT_EQ(h.joined(), "none left press 1 wheel");
  h.traced.clear();
  h.run("trace(mouse_check_button(mb_left)); trace(mouse_check_button_pressed(mb_any)); trace(mouse_check_button(mb_none));"
        "keyboard_set_map(65, 66); trace(keyboard_get_map(65)); trace(keyboard_get_map(300)); keyboard_unset_map();"
        "trace(keyboard_get_map(65)); trace(keyboard_check(vk_nokey)); trace(joystick_direction(1)); trace(joystick_exists(1))");
  // In order: left still held 1, pressed cleared after the step 0, mb_none 0; mapped 66; key 300
  // is returned as itself; after unsetting the map 65; no key held 1; then 101 and 0 for the
  // joystick queries.
  EXPECT_EQ(h.joined(), "1 0 0 66 300 65 1 101 0");
}

TEST(InputRecording, EveryKindReadsBackAsWritten) {
  // Each line is a step number, a kind and its fields; the joystick's name is the rest of its
  // line, spaces included.
  const std::string text =
      "# a comment\n"
      "1 key-down 37\n1 char 97\n2 key-up 37\n2 mouse 10 20\n3 button-down 1\n3 button-up 3\n"
      "4 wheel-up\n4 wheel-down\n5 close\n"
      "6 joystick 1 2 8 1 0 65535 32767 32767 32767 32767 5 9000 Pad Two\n7 no-joystick 1\n";
  std::istringstream in(text);
  const std::vector<InputEvent> events = readInputRecording(in);
  ASSERT_EQ(events.size(), 11u);
  std::string written = "# a comment\n";
  for (const InputEvent& e : events) written += formatInputEvent(e) + "\n";
  // Writing each event back with the comment line reproduces the text exactly.
  EXPECT_EQ(written, text);
  EXPECT_EQ(events[9].joystick.name, "Pad Two");
  EXPECT_EQ(events[9].joystick.axes[1], 65535u);
}

TEST(InputRecording, ABadLineIsNamed) {
  // In turn: a missing field, a step that is not a number, an unknown kind, a step that goes back,
  // step 0 and an extra word; each must throw.
  for (const std::string text : {"1 key-down\n", "x key-down 3\n", "1 jump 3\n", "2 char 1\n1 char 2\n", "0 close\n",
                                 "1 close now\n"}) {
    std::istringstream in(text);
    EXPECT_THROW(readInputRecording(in), std::runtime_error) << text;
  }
}

// Logs each window event in the order it arrives, so a passed-on or replayed sequence can be
// compared as one string.
struct RecordedEvents : platform::WindowEvents {
  std::string log;
  void closeRequested() override { log += "close "; }
  void keyChanged(int key, bool down) override { log += (down ? "down " : "up ") + std::to_string(key) + " "; }
  void character(std::uint8_t ch) override { log += "char " + std::to_string(ch) + " "; }
  void mouseMoved(int x, int y) override { log += "move " + std::to_string(x) + "," + std::to_string(y) + " "; }
  void mouseButtonChanged(int b, bool down) override { log += (down ? "press " : "release ") + std::to_string(b) + " "; }
  void mouseWheel(bool up) override { log += up ? "wheel-up " : "wheel-down "; }
  void resized() override {}
  void exposed() override {}
};

TEST(InputRecording, AReplayDeliversEachStepsEventsOnceAndAnswersForTheJoysticks) {
  std::istringstream in("1 key-down 37\n1 joystick 2 2 4 0 0 0 0 0 0 0 1 65535 Stick\n3 key-up 37\n3 no-joystick 2\n");
  InputReplay replay(readInputRecording(in));
  RecordedEvents to;
  replay.deliver(1, to);
  // A second delivery for the same step adds nothing.
  replay.deliver(1, to);
  EXPECT_EQ(to.log, "down 37 ");
  // Before any joystick line, read answers nothing; the line for joystick 2 is answered by
  // read(1).
  EXPECT_FALSE(replay.read(0));
  ASSERT_TRUE(replay.read(1));
  EXPECT_EQ(replay.read(1)->name, "Stick");
  // Delivering up to step 5 brings in step 3's key-up at once.
  replay.deliver(5, to);
  EXPECT_EQ(to.log, "down 37 up 37 ");
  // The no-joystick line at step 3 removes it.
  EXPECT_FALSE(replay.read(1));
}

struct FixedJoysticks : platform::Joysticks {
  std::optional<platform::JoystickReading> reading;
  std::optional<platform::JoystickReading> read(int) override { return reading; }
};

TEST(InputRecording, TheRecorderPassesEventsOnAndWritesWhatAReplayDeliversAgain) {
  const std::string path = ::testing::TempDir() + "recorded-input.txt";
  RecordedEvents game;
  FixedJoysticks pad;
  std::int64_t stepsRun = 0;
  {
    // The recorder stamps events with stepsRun + 1: step 1 now, step 3 after stepsRun becomes 2.
    InputRecorder recorder(path, game, &pad, stepsRun);
    recorder.keyChanged(37, true);
    recorder.character(97);
    stepsRun = 2;
    pad.reading = platform::JoystickReading{};
    pad.reading->name = "Pad";
    recorder.read(0);
    recorder.read(0);  // unchanged: not written again
    recorder.mouseMoved(5, 6);
    recorder.mouseButtonChanged(2, true);
    recorder.mouseWheel(false);
    recorder.closeRequested();
  }
  EXPECT_EQ(game.log, "down 37 char 97 move 5,6 press 2 wheel-down close ");
  std::ifstream in(path);
  const std::vector<InputEvent> events = readInputRecording(in);
  // Keys, character, one joystick reading, mouse move, button, wheel and close make 7 events; the
  // repeated unchanged reading adds none.
  ASSERT_EQ(events.size(), 7u);
  EXPECT_EQ(events[0].step, 1);
  EXPECT_EQ(events[2].step, 3);
  EXPECT_EQ(events[2].kind, InputEvent::Kind::Joystick);
  InputReplay replay(events);
  RecordedEvents again;
  replay.deliver(3, again);
  // Replaying up to step 3 gives the game the same sequence the recorder passed on.
  EXPECT_EQ(again.log, game.log);
  EXPECT_EQ(replay.read(0)->name, "Pad");
}

}  // namespace
}  // namespace tessaly::world::testing
