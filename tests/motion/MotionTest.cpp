/*
 * Runs motion code as ball 100001 in a fixed room and checks what it traces. The tests cover speed
 * and direction kept in step with hspeed and vspeed, friction and gravity over steps, contact and
 * outside moves stepped pixel by pixel, bounces, snapping, wrapping and random placement. They
 * also cover drag-and-drop actions and questions run through MotionHarness::act. SetUp builds a
 * fresh room for every test, so positions start from the placements there. as() clears the trace
 * first, so it returns only that call's output.
 */
#include <gtest/gtest.h>

#include "MotionHarness.h"

namespace tessaly::motion::testing {
namespace {

// A 4 x 4 ball at (0, 0) and (0, 100), solid 4 x 4 walls at (20, 0) and (40, 200), and a
// tall solid wall (4 x 40) at (15, 300).
struct MotionTest : ::testing::Test {
  MotionHarness h;
  void SetUp() override {
    const auto block = h.sprite("block", filled(4, 4, kRed));
    const auto tall = h.sprite("tall", filled(4, 40, kRed));
    // The walls and the post are solid and the balls are not, which is what the _solid and _all
    // cases tell apart.
    const auto ball = h.object("ball", block), wall = h.object("wall", block, true);
    const auto post = h.object("post", tall, true);
    h.room("r", {{0, 0, ball, 100001, ""},
                 {0, 100, ball, 100002, ""},
                 {20, 0, wall, 100003, ""},
                 {40, 200, wall, 100004, ""},
                 {15, 290, post, 100005, ""}});
    h.play();
  }
  // Runs code as ball 100001 and gives what it traced.
  std::string as(const std::string& code) {
    h.traced.clear();
    h.run("with (100001) {" + code + "}");
    return h.joined();
  }
};

TEST_F(MotionTest, DirectionAndSpeedFollowTheComponents) {
  // Direction counts counter-clockwise with y growing downwards, so hspeed 3 and vspeed -4 point
  // up and right at atan(4/3) = 53.13 degrees. In the motion_add case, (-2,0) plus (0,-2) gives
  // direction 135 and speed 2√2 = 2.828.
  const std::pair<const char*, const char*> cases[] = {
      {"hspeed = 3; vspeed = -4; trace(speed); trace(direction);", "5 53.130102"},
      {"speed = 5; direction = 90; trace(hspeed); trace(vspeed);", "0 -5"},
      {"direction = -90; trace(direction); direction = 720; trace(direction);", "270 0"},
      {"speed = -2; direction = 0; trace(hspeed); trace(direction);", "-2 0"},
      {"motion_set(180, 2); motion_add(90, 2); trace(direction); trace(speed);", "135 2.828427"},
      {"x = 0; y = 0; move_towards_point(3, -4, 10); trace(hspeed); trace(vspeed); trace(direction);",
       "6 -8 53.130102"},
  };
  for (const auto& [code, traced] : cases) EXPECT_EQ(as(code), traced) << code;
}

TEST_F(MotionTest, FrictionStopsAndGravityPulls) {
  as("speed = 2; friction = 3;");
  h.run("with (100002) { gravity = 1; }");
  h.step();
  // After one step, speed 2 less friction 3 is clamped to 0 and x stays 0, so friction is applied
  // before the move.
  EXPECT_EQ(h.instance(100001).speed, 0) << "friction larger than the speed stops, it does not reverse";
  EXPECT_EQ(h.instance(100001).x, 0);
  h.step();
  // Gravity is added before each move: vspeed becomes 1 and then 2, so y = 100 + 1 + 2 = 103.
  EXPECT_EQ(h.instance(100002).vspeed, 2);
  EXPECT_EQ(h.instance(100002).y, 103);
}

TEST_F(MotionTest, ContactAndOutsideMovesStepPixelByPixel) {
  // The wall at x 20 spans 20..23, so the 4-wide ball touches it at x 16 with box 16..19, and a
  // limit of 5 stops at x 5. The other ball's box starts at row 100, so moving down stops at y 96.
  const std::pair<const char*, const char*> cases[] = {
      {"move_contact_solid(0, -1); trace(x);", "16"},
      {"move_contact_solid(0, 5); trace(x);", "5"},
      {"y = 50; move_contact_solid(0, 0); trace(x);", "1000"},  // nothing in the way: 1000 steps
      {"x = 18; move_contact_solid(0, 0); trace(x);", "18"},    // in the wall already: no move
      {"x = 18; move_outside_solid(180, -1); trace(x);", "16"},
      {"x = 18; move_contact(90); trace(x); trace(y);", "18 -4"},  // in a wall: up out of it
      {"move_contact_all(0, -1); trace(x);", "16"},
      {"move_contact_all(270, 200); trace(y);", "96"},  // the other ball counts for _all
      {"move_contact_solid(270, 200); trace(y);", "200"},
  };
  for (const auto& [code, traced] : cases) {
    EXPECT_EQ(as("x = 0; y = 0; " + std::string(code)), traced) << code;
  }
}

TEST_F(MotionTest, BouncesReverseTheBlockedComponents) {
  // The wall at (40, 200) spans 40..43 by 200..203. From (36, 200) the horizontal step to x 40 is
  // blocked but the vertical step is free, so only hspeed turns. From (40, 196) only the vertical
  // step hits the wall.
  const std::pair<const char*, const char*> cases[] = {
      // Both neighbours free but the diagonal blocked: both reverse.
      {"x = 36; y = 196; hspeed = 4; vspeed = 4; move_bounce_solid(false);", "-4 -4"},
      {"x = 36; y = 200; hspeed = 4; vspeed = 4; move_bounce_solid(false);", "-4 4"},
      {"x = 40; y = 196; hspeed = 4; vspeed = 4; move_bounce(false);", "4 -4"},
      {"x = 30; y = 30; hspeed = 4; vspeed = 4; move_bounce_solid(false);", "4 4"},
  };
  for (const auto& [code, traced] : cases)
    EXPECT_EQ(as(std::string(code) + " trace(hspeed); trace(vspeed);"), traced) << code;
  // Advanced: into the tall wall at x 15 from the left, the free directions lie 70 degrees either
  // side, so the ball goes straight back.
  EXPECT_EQ(as("x = 10; y = 300; hspeed = 4; vspeed = 0; move_bounce_solid(true); trace(direction);"), "180");
  // At y 250 nothing lies ahead of the ball, so direction stays 0.
  EXPECT_EQ(as("x = 10; y = 250; hspeed = 4; vspeed = 0; move_bounce_solid(true); trace(direction);"), "0");
}

TEST_F(MotionTest, PlacesAreSnappedWrappedAndChosenAtRandom) {
  // move_snap rounds x / 5 = 2.6 up to 3 and y / 5 = 2.5 down to 2, giving 15 and 10.
  // place_snapped asks whether x and y are already multiples: 15 is a multiple of 5, but 7 is not
  // a multiple of 2. Wrapping at x -5 adds the room width 640, giving 635.
  const std::pair<const char*, const char*> cases[] = {
      {"x = 13; y = 12.5; move_snap(5, 5); trace(x); trace(y);", "15 10"},  // halves to even
      {"x = 13; move_snap(0, 0); trace(x);", "13"},
      {"x = 15; y = 7; trace(place_snapped(5, 0)); trace(place_snapped(5, 2));", "1 0"},
      {"x = -5; y = 10; move_wrap(true, true, 0); trace(x); trace(y);", "635 10"},
      {"x = 645; y = 485; move_wrap(false, true, 5); trace(x); trace(y);", "645 485"},
      {"x = 645; y = 496; move_wrap(false, true, 5); trace(x); trace(y);", "645 6"},
  };
  for (const auto& [code, traced] : cases) EXPECT_EQ(as(code), traced) << code;
  for (int i = 0; i < 20; ++i) {
    as("move_random(16, 8);");
    const script::CInstance& ball = h.instance(100001);
    // Each random place lies on the 16 x 8 grid, keeps the box inside the 640 x 480 room and is
    // free of solids.
    EXPECT_EQ(std::fmod(ball.x, 16), 0);
    EXPECT_EQ(std::fmod(ball.y, 8), 0);
    EXPECT_TRUE(ball.bbox_left >= 0 && ball.bbox_right < 640 && ball.bbox_top >= 0 && ball.bbox_bottom < 480);
    EXPECT_EQ(as("trace(place_free(x, y));"), "1");
  }
}

TEST_F(MotionTest, ActionsMoveRelativeOrNot) {
  // Relative moves add up: (5,6) then (1,2) give (6,8).
  h.act(100001, "action_move_to", {"5", "6"}, true);
  h.act(100001, "action_move_to", {"1", "2"}, true);
  EXPECT_EQ(as("trace(x); trace(y);"), "6 8");
  // Absolute motion 3 to the right plus relative motion 3 upward gives hspeed 3 and vspeed -3. A
  // relative hspeed of 2 then makes 5, and reversing y turns -3 into 3.
  h.act(100001, "action_set_motion", {"0", "3"});
  h.act(100001, "action_set_motion", {"90", "3"}, true);
  EXPECT_EQ(as("trace(hspeed); trace(vspeed);"), "3 -3");
  h.act(100001, "action_set_hspeed", {"2"}, true);
  h.act(100001, "action_reverse_ydir", {});
  EXPECT_EQ(as("trace(hspeed); trace(vspeed);"), "5 3");
  // action_move takes one flag per direction in a nine-character string. The last flag gives 45
  // degrees at speed 4, the middle flag stops the ball, and a string of any other length is
  // reported as an error.
  h.act(100001, "action_move", {"'000000001'", "4"});
  EXPECT_EQ(as("trace(direction); trace(speed);"), "45 4");
  h.act(100001, "action_move", {"'000010000'", "4"});
  EXPECT_EQ(as("trace(speed);"), "0");
  h.act(100001, "action_move", {"'0001'", "4"});
  ASSERT_EQ(h.window.messages.size(), 1u);
  EXPECT_NE(h.window.messages[0].find("Wrong argument to action_move()."), std::string::npos);
  h.act(100001, "action_move_point", {"10", "0", "2"}, true);
  EXPECT_EQ(as("trace(direction); trace(speed);"), "0 2");
  as("x = 0; y = 0;");
  h.act(100001, "action_move_contact", {"0", "-1", "0"});
  // The contact move takes the ball to x 16, and action_move_start puts it back at its start
  // (0,0).
  h.act(100001, "action_move_start", {});
  EXPECT_EQ(as("trace(x); trace(y);"), "0 0");
  h.act(100001, "action_set_gravity", {"270", "0.5"});
  h.act(100001, "action_set_friction", {"0.25"});
  EXPECT_EQ(as("trace(gravity); trace(gravity_direction); trace(friction);"), "0.5 270 0.25");
  as("x = 650;");
  // x 650 is 10 past the 640-pixel room, so it wraps to 10.
  h.act(100001, "action_wrap", {"0"});
  EXPECT_EQ(as("trace(x);"), "10");
}

TEST_F(MotionTest, QuestionsAskAboutPlaces) {
  // answer is what act returns: 1 when the question answered yes. For action_if_empty, a third
  // argument of 0 counts only solid instances and 1 counts every instance. A relative (18, 0) from
  // x 0 is the same place as the absolute one.
  const struct {
    const char* function;
    std::vector<std::string> arguments;
    bool relative;
    double answer;
  } cases[] = {
      {"action_if_empty", {"18", "0", "0"}, false, 0},
      {"action_if_empty", {"0", "100", "0"}, false, 1},  // the other ball is not solid
      {"action_if_empty", {"0", "100", "1"}, false, 0},
      {"action_if_collision", {"18", "0", "0"}, false, 1},
      {"action_if_collision", {"18", "0", "0"}, true, 1},
      {"action_if_collision", {"5", "0", "0"}, true, 0},
      {"action_if_object", {"wall", "18", "0"}, false, 1},
      {"action_if_object", {"post", "18", "0"}, false, 0},
      {"action_if_aligned", {"5", "10"}, false, 1},
      {"action_if_aligned", {"3", "0"}, false, 1},
      {"action_if_aligned", {"0", "7"}, false, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(h.act(100001, c.function, c.arguments, c.relative), c.answer)
        << c.function << " " << c.arguments[0];
  // x 1 is not a multiple of 3, so the grid question now answers no.
  as("x = 1;");
  EXPECT_EQ(h.act(100001, "action_if_aligned", {"3", "0"}), 0);
  // (21,1) lies in wall 100003's box 20..23 by 0..3, so that wall is destroyed.
  h.act(100001, "action_kill_position", {"21", "1"});
  EXPECT_EQ(h.rt.instances.find(100003), nullptr);
}

}  // namespace
}  // namespace tessaly::motion::testing
