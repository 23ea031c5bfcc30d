/*
 * Checks how event dispatch walks an event's action list: questions, blocks, else, repeat, exit,
 * applies-to targets, relative flags, argument slots, inherited events and requested room changes.
 * Most cases build an action list and run it as the create event of one instance through `walk`.
 * Each case then compares the joined traces with the expected order. The other tests set up
 * several objects and instances on a `Harness` and start the game, or run code, to fire the
 * events.
 */
#include <gtest/gtest.h>

#include "WorldHarness.h"

namespace tessaly::world::testing {
namespace {

// A code action that traces `text`, used to mark which actions ran.
format::ActionRecord say(const std::string& text) { return codeAction("trace('" + text + "');"); }
// An action_if question whose argument 1 or 0 makes it answer yes or no.
format::ActionRecord answer(bool yes) { return question("action_if", {yes ? "1" : "0"}); }

// Runs the actions as the create event of one instance and gives what they traced.
std::string walk(std::vector<format::ActionRecord> actions) {
  // Each call builds a fresh harness, so traces and instances never leak between cases.
  Harness h;
  const auto a = h.object("a");
  h.on(a, ev_create, 0, std::move(actions));
  h.room("r", {{0, 0, a, 100001, ""}});
  h.start();
  return h.joined();
}

TEST(DispatchTest, QuestionsBlocksElseRepeatAndExit) {
  const auto begin = ofKind(act_begin);
  const auto end = ofKind(act_end);
  const auto otherwise = ofKind(act_else);
  const auto exit = ofKind(act_exit);
  // A repeat action whose single argument is the count as text.
  auto repeat = [](const char* times) {
    auto r = ofKind(act_repeat);
    r.argumentCount = 1;
    r.argumentKinds = {0};
    r.argumentTexts = {times};
    return r;
  };
  struct Case {
    const char* name;
    std::vector<format::ActionRecord> actions;
    const char* traced;
  };
  // A question or repeat governs only the next action, or the next begin/end block. An else binds
  // to the nearest question before it, so in "a skipped inner question" the false outer question
  // skips the inner one and its action, and the else then runs C. Repeat zero skips just A, so B
  // still traces.
  const Case cases[] = {
      {"true runs the block, skips the else", {answer(true), begin, say("A"), say("B"), end, otherwise, say("C"), say("D")}, "A B D"},
      {"false skips the block, runs the else", {answer(false), begin, say("A"), say("B"), end, otherwise, say("C"), say("D")}, "C D"},
      {"a skipped inner question leaves the else to the outer one", {answer(false), answer(true), say("B"), otherwise, say("C"), say("D")}, "C D"},
      {"the else belongs to the inner question", {answer(true), answer(true), say("B"), otherwise, say("C"), say("D")}, "B D"},
      {"inner question answered false", {answer(true), answer(false), say("B"), otherwise, say("C"), say("D")}, "C D"},
      {"repeat runs the block and goes on after it", {repeat("3"), begin, say("A"), say("B"), end, say("C")}, "A B A B A B C"},
      {"repeat zero skips", {repeat("0"), say("A"), say("B")}, "B"},
      {"repeat of a question and its action", {repeat("2"), answer(true), say("A"), say("B")}, "A A B"},
      {"exit in a block ends the event", {begin, say("A"), exit, say("B"), end, say("C")}, "A"},
      {"an unclosed block ends the event", {answer(false), begin, say("A"), end, begin, say("B")}, "B"},
      {"a stray else or end does nothing", {say("A"), otherwise, end, say("B")}, "A B"},
      {"not inverts, and 0.5 counts as true", {[] { auto q = question("action_if", {"0.5"}); q.isNot = true; return q; }(), say("A"), say("B")}, "B"},
  };
  for (const Case& c : cases) EXPECT_EQ(walk(c.actions), c.traced) << c.name;
}

TEST(DispatchTest, AppliesToOtherAnObjectAndNothing) {
  Harness h;
  const auto a = h.object("a");
  const auto b = h.object("b");
  const auto empty = h.object("empty");
  // Copies the action with its applies-to target set; -2 is used below for other.
  auto appliedTo = [](format::ActionRecord action, std::int32_t target) {
    action.hasAppliesTo = true;
    action.appliesTo = target;
    return action;
  };
  // Applied to object b, the trace runs once for each of its instances, 100002 and 100003. Applied
  // to `empty`, the question is asked of no instance, and the following action still runs, tracing
  // "asked nobody".
  h.on(a, ev_other, ev_user0, {appliedTo(codeAction("trace(id);"), b), appliedTo(answer(false), empty), say("asked nobody")});
  // Applied to other, the code runs as 100002, so id is 100002 and other.id is 100001.
  h.on(a, ev_other, ev_user0 + 1, {appliedTo(codeAction("trace(id); trace(other.id);"), -2)});
  // Destroys other, 100002, which runs b's destroy event.
  h.on(a, ev_other, ev_user0 + 2, {appliedTo(functionAction("instance_destroy"), -2)});
  h.on(b, ev_destroy, 0, "trace('destroyed ' + string(id));");
  h.room("r", {{0, 0, a, 100001, ""}, {0, 0, b, 100002, ""}, {0, 0, b, 100003, ""}});
  // Registered before start() so the create and destroy events, and the code run later, can call
  // string().
  h.rt.functions.RegisterFunction("string", [](script::Call& c, script::RValue& r) { r = script::RValue(script::RString(std::to_string(script::toInt32(c.args[0].real)))); }, 1);
  h.start();
  h.run("with (100001) event_user(0);");
  // With self 100001 and other 100002, an action applied to other runs with the two exchanged.
  h.run("with (100002) with (100001) { event_user(1); event_user(2); }");
  EXPECT_EQ(h.joined(), "100002 100003 asked nobody 100002 100001 destroyed 100002");
}

TEST(DispatchTest, RelativeActionsAndTheArgumentSlotsOfCodeActions) {
  Harness h;
  const auto a = h.object("a");
  auto set = functionAction("action_set_score", {"5"});
  set.mayBeRelative = true;
  set.relative = true;
  auto notOffered = set;
  // With mayBeRelative false, this copy sets the score to 5 outright even though relative is true.
  notOffered.mayBeRelative = false;  // the relative box counts only when the action offers it
  format::ActionRecord withArgs;
  withArgs.executionType = exe_code;
  withArgs.code = "trace(argument_relative); trace(argument0 + argument1);";
  withArgs.mayBeRelative = true;
  withArgs.relative = true;
  withArgs.argumentCount = 2;
  withArgs.argumentKinds = {0, 0};
  withArgs.argumentTexts = {"2", "score"};
  // Expected trace: two relative +5 actions bring the score to 10; withArgs traces
  // argument_relative as 1 and 2 + score = 12; notOffered then sets the score to 5; the plain code
  // action traces score 5 and argument0 as 0, because its argument slots are not those of the
  // earlier action.
  h.on(a, ev_create, 0, {set, set, withArgs, notOffered, codeAction("trace(score); trace(argument0);")});
  h.room("r", {{0, 0, a, 100001, ""}});
  h.start();
  EXPECT_EQ(h.joined(), "1 12 5 0");
}

TEST(DispatchTest, InheritedEventsContinueWithTheOwnersParent) {
  Harness h;
  const auto grand = h.object("grand");
  const auto parent = h.object("parent", grand);
  const auto child = h.object("child", parent);
  h.on(grand, ev_create, 0, "trace('grand');");
  // Parent has no create event, so both event_inherited and action_inherited skip to grand's
  // create, which traces "grand" twice.
  h.on(child, ev_create, 0, {codeAction("trace('child'); event_inherited();"), functionAction("action_inherited")});
  // The user event exists only on grand, yet it runs for the child instance.
  h.on(grand, ev_other, ev_user0 + 3, "trace('user 3');");
  h.room("r", {{0, 0, child, 100001, ""}});
  h.start();
  h.run("with (child) event_user(3);");
  EXPECT_EQ(h.joined(), "child grand grand user 3");
}

TEST(DispatchTest, NothingRunsAfterARoomChangeWasRequested) {
  Harness h;
  const auto a = h.object("a");
  // room_goto in 100001's create event stops "after", and the create event of 100002 never traces
  // "before" either.
  h.on(a, ev_create, 0, {say("before"), functionAction("room_goto", {"1"}), say("after")});
  h.room("first", {{0, 0, a, 100001, ""}, {0, 0, a, 100002, ""}});
  h.room("second");
  h.start();
  EXPECT_EQ(h.joined(), "before");
  // The change itself happens on the next step.
  h.step();
  EXPECT_EQ(world(h.rt).roomIndex, 1);
}

}  // namespace
}  // namespace tessaly::world::testing
