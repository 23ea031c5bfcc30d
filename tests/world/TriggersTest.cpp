/*
 * Tests triggers, whose conditions are evaluated for instances of objects with a matching trigger
 * event at the begin, middle or end moment of a step. The trigger helper appends a TriggerRecord
 * and returns its index, which the tests use as the ev_trigger event number. The cases cover
 * timing against the step events, which instances a condition runs for, conditions that give
 * strings or fail, compile errors during loading, and names in error messages.
 */
#include <gtest/gtest.h>

#include "WorldHarness.h"

namespace tessaly::world::testing {
namespace {

std::int32_t trigger(Harness& h, const std::string& name, const std::string& condition, std::int32_t moment) {
  // The fourth field is the trigger's constant name, built from the trigger name.
  h.game.triggers.push_back(format::TriggerRecord{name, condition, moment, name + "_constant"});
  return static_cast<std::int32_t>(h.game.triggers.size() - 1);
}

TEST(TriggersTest, EachMomentIsEvaluatedBeforeItsStepEvents) {
  Harness h;
  const auto a = h.object("a");
  const auto begin = trigger(h, "begin", "return true;", kTriggerBegin);
  const auto middle = trigger(h, "middle", "return true;", kTriggerMiddle);
  const auto end = trigger(h, "end", "return true;", kTriggerEnd);
  h.on(a, ev_trigger, end, "trace('t end');");
  h.on(a, ev_trigger, middle, "trace('t middle');");
  h.on(a, ev_trigger, begin, "trace('t begin');");
  h.on(a, ev_step, ev_step_begin, "trace('begin');");
  h.on(a, ev_step, ev_step_normal, "trace('step');");
  h.on(a, ev_step, ev_step_end, "trace('end');");
  h.room("r", {{0, 0, a, 100001, ""}});
  h.start();
  h.step();
  // Each trigger moment runs just before the step event of the same phase, though the handlers
  // were added in reverse.
  EXPECT_EQ(h.joined(), "t begin begin t middle step t end end");
}

TEST(TriggersTest, TheConditionDecidesPerInstanceOfTheListedObjects) {
  Harness h;
  const auto a = h.object("a");
  const auto child = h.object("child", a);
  const auto unrelated = h.object("unrelated");
  // The condition traces which instances it is evaluated for.
  const auto t = trigger(h, "far right", "trace(id); return x > 100;", kTriggerBegin);
  h.on(a, ev_trigger, t, "trace('fired');");
  h.room("r", {{0, 0, a, 100001, ""}, {200, 0, child, 100002, ""}, {300, 0, unrelated, 100003, ""}});
  h.start();
  h.step();
  // The condition runs only for instances of a and of its child, not for the unrelated object.
  // Only the child at x 200 passes, and its event comes from parent a.
  EXPECT_EQ(h.joined(), "100001 100002 fired");
}

TEST(TriggersTest, StringsNeverFireAndAFailingConditionIsReported) {
  Harness h;
  const auto a = h.object("a");
  const auto text = trigger(h, "text", "return 'yes';", kTriggerBegin);
  const auto broken = trigger(h, "broken", "return missing_variable;", kTriggerBegin);
  h.on(a, ev_trigger, text, "trace('text fired');");
  h.on(a, ev_trigger, broken, "trace('broken fired');");
  h.room("r", {{0, 0, a, 100001, ""}});
  h.start();
  h.step();
  // A string result counts as not firing, and a failing condition does not fire either.
  EXPECT_EQ(h.joined(), "");
  // Only the runtime failure of the broken condition is reported.
  ASSERT_EQ(h.window.messages.size(), 1u);
  EXPECT_EQ(h.window.messages[0].rfind("ERROR in trigger broken\r\n", 0), 0u) << h.window.messages[0];
}

TEST(TriggersTest, AConditionThatDoesNotCompileFailsThePreparation) {
  Harness h;
  trigger(h, "good", "return true;", kTriggerBegin);
  trigger(h, "bad", "return (;", kTriggerBegin);
  // load is used directly because start throws when preparation fails.
  EXPECT_FALSE(h.load());
  ASSERT_EQ(h.window.messages.size(), 1u);
  // The good trigger adds no message. The bad one's compile error sets the runtime to abort.
  EXPECT_EQ(h.window.messages[0].rfind("COMPILATION ERROR in condition of trigger bad\r", 0), 0u);
  EXPECT_TRUE(h.rt.errors.aborting);
}

TEST(TriggersTest, TriggerEventsAreNamedAfterTheirTrigger) {
  Harness h;
  const auto a = h.object("a");
  const auto t = trigger(h, "always", "return true;", kTriggerBegin);
  // The empty record at index 1 stands for a deleted trigger.
  h.game.triggers.emplace_back();  // a deleted trigger keeps its index
  h.on(a, ev_trigger, t, "x = missing_variable;");
  h.room("r", {{0, 0, a, 100001, ""}});
  h.start();
  h.step();
  ASSERT_EQ(h.window.messages.size(), 1u);
  // The runtime error in the trigger event names the event by its trigger's name.
  EXPECT_NE(h.window.messages[0].find("of Trigger Event: always\r\n"), std::string::npos)
      << h.window.messages[0];
  EXPECT_EQ(world(h.rt).triggerName(1), "<Deleted>");
}

}  // namespace
}  // namespace tessaly::world::testing
