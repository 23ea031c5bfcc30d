/*
 * Tests the built-in variables through a fixture room with one instance 100001 of object a, which
 * has no-more-lives and no-more-health events. as runs code inside with (100001) and returns what
 * it traced. The cases cover the built-in table order that fixes ids, array indexing and value
 * conversions on assignment, coupled motion fields, the lives and health events, refused
 * assignments and the event variables.
 */
#include <gtest/gtest.h>

#include "WorldHarness.h"

namespace tessaly::world::testing {
namespace {

struct VariablesTest : ::testing::Test {
  Harness h;
  // h is declared first and so is built before this initializer uses it.
  std::int32_t a = h.object("a");
  void SetUp() override {
    h.on(a, ev_other, ev_no_more_lives, "trace('no more lives');");
    h.on(a, ev_other, ev_no_more_health, "trace('no more health');");
    h.room("r", {{0, 0, a, 100001, ""}});
    h.start();
  }
  // Runs the code as the room's instance and gives what it traced.
  std::string as(const std::string& code) {
    h.traced.clear();
    // The code runs in the instance through with, since run uses a temporary outside the room.
    h.run("with (100001) {" + code + "}");
    return h.joined();
  }
};

TEST_F(VariablesTest, TheTableOrderFixesTheIds) {
  const script::VariableNames& names = h.rt.names;
  EXPECT_EQ(names.builtin(0)->name, "x");
  EXPECT_EQ(names.builtin(50)->name, "timeline_loop");
  EXPECT_EQ(names.builtin(51)->name, "argument_relative");
  EXPECT_EQ(names.builtin(53)->name, "argument0");
  EXPECT_EQ(names.builtin(69)->name, "room");
  EXPECT_EQ(names.builtin(154)->name, "tessaly_version");
  // Index 155 is past the table, so there are 155 built-ins.
  EXPECT_EQ(names.builtin(155), nullptr);
}

TEST_F(VariablesTest, ArrayIndexesAndConversions) {
  // x[5] on a plain variable writes x itself. After alarm[12] = 10, both alarm[0] and alarm[12]
  // read 10.
  EXPECT_EQ(as("x[5] = 3; trace(x); alarm[12] = 10; trace(alarm[0]); trace(alarm[12]);"), "3 10 10");
  // The value written at view index 0 reads back at index 9.
  EXPECT_EQ(as("view_xview[0] = 4; trace(view_xview[9]); background_x[3] = 2; trace(background_x[3]);"), "4 2");
  // visible rounds to 0 or 1, with 0.5 giving 0, while depth keeps its fraction.
  EXPECT_EQ(as("visible = 0.5; trace(visible); visible = 0.51; trace(visible); depth = 2.5; trace(depth);"), "0 1 2.5");
  // image_single 2 stops the animation with image_speed 0, and -1 sets image_speed back to 1.
  EXPECT_EQ(as("image_single = 2; trace(image_speed); trace(image_single); image_single = -1; trace(image_speed);"),
            "0 2 1");
  // transition_steps below 1 becomes 1, and image_blend 3.5 becomes 4.
  EXPECT_EQ(as("transition_steps = -5; trace(transition_steps); image_blend = 3.5; trace(image_blend);"), "1 4");
  EXPECT_EQ(as("global.x = 5; x = 1; trace(x); trace(global.x);"), "1 5");
  // keyboard_lastkey keeps 65, mouse_button 4 reads 0, and keyboard_lastchar keeps only the first
  // character.
  EXPECT_EQ(as("keyboard_lastkey = 300; keyboard_lastkey = 65; trace(keyboard_lastkey); mouse_button = 4;"
               "trace(mouse_button); keyboard_lastchar = 'hello'; trace(keyboard_lastchar);"),
            "65 0 h");
  // Reading instance_id past the instance count gives -4.
  EXPECT_EQ(as("trace(instance_count); trace(instance_id[0]); trace(instance_id[1]); trace(tessaly_version);"),
            "1 100001 -4 800");
}

TEST_F(VariablesTest, MotionVariablesStayCoupled) {
  // 450 wraps to 90. Speed 3 at 90 gives vspeed -3, since up is negative. hspeed 3 then makes the
  // direction 45 and the speed about 4.243, the root of 18.
  EXPECT_EQ(as("direction = 450; trace(direction); speed = 3; trace(vspeed); hspeed = 3; trace(direction);"
               "trace(speed > 4.24);"),
            "90 -3 45 1");
}

TEST_F(VariablesTest, LivesAndHealthPerformTheirEventsOnceWhenCrossingZero) {
  // Events fire only when a value crosses from above zero to zero or below: lives 0 to -1 and
  // health 0 to -5 fire nothing, while health 1 to 0 fires again.
  EXPECT_EQ(as("lives = 3; lives = 0; lives = -1; health = 0; health = -5; health = 1; health = 0;"),
            "no more lives no more health no more health");
}

TEST_F(VariablesTest, ReadOnlyVariablesAndARefusedRoomSpeedFailTheAssignment) {
  h.run("with (100001) id = 5;");
  h.run("room_speed = 0;");
  h.run("room_speed = 60.4; trace(room_speed);");
  // The accepted speed 60.4 is stored as 60.
  EXPECT_EQ(h.joined(), "60");
  // The read-only id gives the first message. The refused room speed gives its own message and
  // then the failed assignment message.
  ASSERT_EQ(h.window.messages.size(), 3u);
  EXPECT_NE(h.window.messages[0].find("Cannot assign to the variable"), std::string::npos);
  EXPECT_NE(h.window.messages[1].find("Trying to set the room speed to a value <= 0."), std::string::npos);
  EXPECT_NE(h.window.messages[2].find("Cannot assign to the variable"), std::string::npos);
}

TEST_F(VariablesTest, EventVariablesNameTheRunningEvent) {
  h.run("object_event_add(a, ev_alarm, 3, 'trace(event_type); trace(event_number); trace(event_object); trace(event_action);');");
  // Inside the alarm-3 event the variables give type 2, number 3, object a (index 0) and action 0.
  EXPECT_EQ(as("event_perform(ev_alarm, 3);"), "2 3 0 0");
}

}  // namespace
}  // namespace tessaly::world::testing
