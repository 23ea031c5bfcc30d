/*
 * Tests the drag-and-drop action functions by running each one for instance 100001, an instance of
 * object `a` placed at 10,20 in the first of two rooms. The `act` helper reads an action record,
 * follows it with a code action that traces "yes", and runs both the way event dispatch does. It
 * turns whether that trace appeared into the action's answer. Object `b` traces where it is
 * created and `a` traces its no-more-lives event, so the effects show in the harness's trace and
 * in the window's messages.
 */
#include <gtest/gtest.h>

#include "WorldHarness.h"
#include "world/Actions.h"
#include "world/EventDispatch.h"

namespace tessaly::world::testing {
namespace {

struct ActionFunctionsTest : ::testing::Test {
  Harness h;
  std::int32_t a = h.object("a");
  std::int32_t b = h.object("b");
  void SetUp() override {
    h.on(b, ev_create, 0, "trace('b at ' + string(x) + ',' + string(y));");
    h.on(a, ev_other, ev_no_more_lives, "trace('no more lives');");
    // The created instances trace their coordinates through this helper, which turns its one
    // argument into whole-number text.
    h.rt.functions.RegisterFunction("string", [](script::Call& c, script::RValue& r) {
      r = script::RValue(script::RString(std::to_string(script::toInt32(c.args[0].real))));
    }, 1);
    // scr_sum traces argument0 + argument4 and returns argument1, so a test can check both the
    // arguments passed and the returned answer; scr_broken reads a variable that is never set, to
    // raise a script error.
    for (auto [name, source] : {std::pair{"scr_sum", "trace(argument0 + argument4); return argument1;"},
                                {"scr_broken", "return never_set;"}}) {
      auto& slot = h.game.scripts.slots.emplace_back();
      slot.name = name;
      slot.record.emplace().source = source;
    }
    // Instance 100001 of `a` stands at 10,20, which relative actions add to their coordinates.
    h.room("first", {{10, 20, a, 100001, ""}});
    h.room("second");
    h.start();
  }
  // Runs `function` as a drag-and-drop question of instance 100001, relative or not: 1 when it
  // answered yes (actions that are no questions answer no).
  double act(const std::string& function, std::vector<std::string> arguments, bool relative = false) {
    auto record = question(function, std::move(arguments));
    // Without mayBeRelative the relative flag would be ignored, so every relative call in these
    // tests depends on this line.
    record.mayBeRelative = true;
    record.relative = relative;
    CEvent event;
    event.actions = {ReadAction(h.rt, record, [](std::string_view) {}), CodeAction("trace('yes');")};
    for (CAction& action : event.actions) EXPECT_TRUE(PrepareAction(h.rt, action));
    CInstance* self = h.rt.instances.find(100001);
    RunActions(h.rt, self, self, event);
    // Only the appended code action traces "yes", and only when the question let it run; popping
    // that trace leaves h.joined() with just the action's own output.
    if (h.traced.empty() || h.traced.back() != "yes") return 0;
    h.traced.pop_back();
    return 1;
  }
};

TEST_F(ActionFunctionsTest, InstancesAreCreatedRelativeToSelfWhenAsked) {
  act("action_create_object", {"b", "1", "2"});
  // Relative creation adds self's 10,20, giving 11,22.
  act("action_create_object", {"b", "1", "2"}, true);
  act("action_create_object_random", {"-1", "b", "77", "-1", "5", "5"});
  // Object 99 does not exist, and the single expected message shows this is the only create that
  // reported an error.
  act("action_create_object", {"99", "0", "0"});
  EXPECT_EQ(h.joined(), "b at 1,2 b at 11,22 b at 5,5");
  ASSERT_EQ(h.window.messages.size(), 1u);
  EXPECT_NE(h.window.messages[0].find("Creating instance for non-existing object: 99"), std::string::npos);
}

TEST_F(ActionFunctionsTest, AlarmsScoreLivesAndCaption) {
  CInstance& self = *h.rt.instances.find(100001);
  act("action_set_alarm", {"5", "2"}, true);  // not running: relative sets
  act("action_set_alarm", {"5", "2"}, true);
  // The first relative set on an alarm that is not running sets it to 5, and the second adds 5,
  // giving 10.
  EXPECT_EQ(self.alarm[2], 10);
  act("action_set_score", {"7"});
  act("action_set_score", {"3"}, true);
  // Score 7, then relative +3, gives 10.
  EXPECT_EQ(world(h.rt).score, 10);
  act("action_set_life", {"1"});
  act("action_set_life", {"-1"}, true);
  // Lives go to 1, then relative -1 to 0, and reaching 0 runs the no-more-lives event of `a`.
  EXPECT_EQ(h.joined(), "no more lives");
  act("action_set_caption", {"1", "'S '", "0.9", "'L '", "2", "'H '"});
  const World& w = world(h.rt);
  // Here 1 turns the score display on, while 0.9 and 2 leave lives and health off.
  EXPECT_TRUE(w.showScore);
  EXPECT_FALSE(w.showLives);
  EXPECT_FALSE(w.showHealth);
  EXPECT_EQ(w.captionLives, "L ");
}

TEST_F(ActionFunctionsTest, QuestionsAnswer) {
  const struct {
    const char* function;
    std::vector<std::string> arguments;
    double answer;
  } cases[] = {
      {"action_if_number", {"a", "1", "0"}, 1},
      {"action_if_number", {"b", "1", "1"}, 1},
      {"action_if_number", {"a", "0", "2"}, 1},
      {"action_if_score", {"1", "1"}, 1},
      {"action_if_life", {"-1", "0"}, 1},
      {"action_if_health", {"100", "2"}, 0},
      {"action_if_variable", {"'abc'", "'abd'", "1"}, 1},
      {"action_if_variable", {"x", "10", "0"}, 1},
      {"action_if_variable", {"x", "'10'", "0"}, 0},
      {"action_if_dice", {"1"}, 1},
      {"action_if_previous_room", {}, 0},
      {"action_if_next_room", {}, 1},
  };
  // The one expected "Cannot compare arguments." message comes from comparing x with the string
  // '10', the only case that mixes a number with a string; that case answers 0.
  for (const auto& c : cases) EXPECT_EQ(act(c.function, c.arguments), c.answer) << c.function;
  ASSERT_EQ(h.window.messages.size(), 1u);
  EXPECT_NE(h.window.messages[0].find("Cannot compare arguments."), std::string::npos);
}

TEST_F(ActionFunctionsTest, ScriptsRunWithFiveArgumentsAndReportTheirErrors) {
  // scr_sum traces 1 + 5 = 6 and returns argument1 = 1, which counts as yes.
  EXPECT_EQ(act("action_execute_script", {"scr_sum", "1", "1", "0", "0", "5"}), 1);
  // Traces 2 + 3 = 5 and returns argument1 = 0, which counts as no.
  EXPECT_EQ(act("scr_sum", {"2", "0", "0", "0", "3"}), 0) << "a script named as the action's function";
  EXPECT_EQ(h.joined(), "6 5");
  act("action_execute_script", {"scr_broken"});
  ASSERT_EQ(h.window.messages.size(), 1u);
  EXPECT_NE(h.window.messages[0].find("In script scr_broken"), std::string::npos) << h.window.messages[0];
}

TEST_F(ActionFunctionsTest, RoomActionsSetTheTransitionAndAskForTheChange) {
  act("action_next_room", {"3"});
  EXPECT_EQ(world(h.rt).transitionKind, 3);
  // nextRoomCode holds the room asked for: 1, the second room.
  EXPECT_EQ(h.rt.nextRoomCode, 1);
  // Resetting it lets the next request be seen on its own.
  h.rt.nextRoomCode = kNextRoomNone;
  act("action_another_room", {"0", "5"});
  EXPECT_EQ(world(h.rt).transitionKind, 5);
  EXPECT_EQ(h.rt.nextRoomCode, 0);
}

}  // namespace
}  // namespace tessaly::world::testing
