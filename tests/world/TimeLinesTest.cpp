/*
 * Tests time lines: moment lookup in CTimeLine, how an instance's position moves through moments
 * each step, and the script functions and actions that edit time lines or set an instance's
 * time-line fields. tracingTimeLine puts a time line into the game whose moments trace their own
 * step. TimeLineRun builds one instance that follows it, then reports which moments ran in which
 * step. Fields changed by a moment take effect from the next step. A time line's index is its slot
 * position.
 */
#include <gtest/gtest.h>

#include "WorldHarness.h"

namespace tessaly::world::testing {
namespace {

// A time line whose moment at step s traces s.
std::int32_t tracingTimeLine(Harness& h, const std::string& name, std::vector<std::int32_t> steps) {
  // The time line's index is its position among the slots, which the function returns.
  auto& slot = h.game.timeLines.slots.emplace_back();
  slot.name = name;
  auto& record = slot.record.emplace();
  for (std::int32_t s : steps)
    record.moments.push_back({s, {{codeAction("trace(" + std::to_string(s) + ");")}}});
  return static_cast<std::int32_t>(h.game.timeLines.slots.size() - 1);
}

// One instance that starts the time line with `setup` in its create event; the result lists, per
// step that ran moments, "step:moments".
struct TimeLineRun {
  Harness h;
  TimeLineRun(std::vector<std::int32_t> steps, const std::string& setup) {
    const auto tl = tracingTimeLine(h, "tl", std::move(steps));
    const auto a = h.object("a");
    // setup comes after the defaults, so it can override index, running or position.
    h.on(a, ev_create, 0, "timeline_index = " + std::to_string(tl) + "; timeline_running = true; " + setup);
    h.room("r", {{0, 0, a, 100001, ""}});
    h.start();
  }
  // Steps are numbered from 1, and only steps that traced something appear, e.g. "1:0 11:10" for
  // moments at 0 and 10.
  std::string steps(int count) {
    std::string out;
    for (int i = 1; i <= count; ++i) {
      h.traced.clear();
      h.step();
      if (!h.traced.empty()) out += (out.empty() ? "" : " ") + std::to_string(i) + ":" + h.joined();
    }
    return out;
  }
};

TEST(TimeLinesTest, MomentLookups) {
  CTimeLine t;
  // Moments are added out of order, and lookups return indexes into the sorted steps 0, 10, 20.
  for (std::int32_t s : {20, 0, 10}) t.addMoment(s);
  struct Case {
    double p;
    std::int32_t first, last;
  };
  for (const Case& c :
       {Case{-1, 0, -1}, {0, 0, 0}, {0.5, 1, 0}, {10, 1, 1}, {19.9, 2, 1}, {20, 2, 2}, {21, 3, 2}}) {
    EXPECT_EQ(t.firstAtOrAfter(c.p), c.first) << c.p;
    EXPECT_EQ(t.lastAtOrBefore(c.p), c.last) << c.p;
  }
  CTimeLine empty;
  // On an empty time line both lookups give -1, not the count 0.
  EXPECT_EQ(empty.firstAtOrAfter(0), -1);
  EXPECT_EQ(empty.lastAtOrBefore(0), -1);
}

TEST(TimeLinesTest, MomentsRunAtTheirStepsAndALoopStartsAgainAtOnce) {
  TimeLineRun run({0, 10, 20}, "timeline_loop = true;");
  // After step 21 the position 21 is past the last moment, so the loop wraps to 0 and moment 0
  // runs already in step 22, leaving position 1.
  EXPECT_EQ(run.steps(22), "1:0 11:10 21:20 22:0");
  EXPECT_EQ(run.h.rt.instances.find(100001)->timeline_position, 1);
}

TEST(TimeLinesTest, WithoutLoopTheTimeLineRunsOnWithoutMoments) {
  TimeLineRun run({0, 2}, "");
  EXPECT_EQ(run.steps(6), "1:0 3:2");
  // Without a loop the position keeps rising by 1 a step after the moments end.
  EXPECT_EQ(run.h.rt.instances.find(100001)->timeline_position, 6);
}

TEST(TimeLinesTest, AFractionalSpeedNeitherSkipsNorRepeatsAMoment) {
  TimeLineRun run({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "timeline_speed = 2.5;");
  // Each step covers the half-open range [p, p + 2.5): step 1 runs 0 to 2, step 2 runs 3 and 4,
  // step 3 runs 5 to 7, step 4 runs 8 and 9.
  EXPECT_EQ(run.steps(4), "1:0 1 2 2:3 4 3:5 6 7 4:8 9");
}

TEST(TimeLinesTest, BackwardsFromTheEnd) {
  TimeLineRun run({0, 10, 20}, "timeline_speed = -1; timeline_position = 20; timeline_loop = true;");
  EXPECT_EQ(run.steps(21), "1:20 11:10 21:0");
  // Below 0 the loop puts the position at the last moment, which runs in the next step.
  EXPECT_EQ(run.h.rt.instances.find(100001)->timeline_position, 20);
  EXPECT_EQ(run.steps(1), "1:20");
}

TEST(TimeLinesTest, NothingRunsWhenStoppedAtSpeedZeroOrWithoutATimeLine) {
  // Index 7 names no time line, since only slot 0 exists.
  for (const char* setup : {"timeline_running = false;", "timeline_speed = 0;", "timeline_index = 7;"}) {
    TimeLineRun run({0, 1}, setup);
    EXPECT_EQ(run.steps(3), "") << setup;
  }
}

TEST(TimeLinesTest, AMomentThatChangesTheFieldsAffectsTheNextStepOnly) {
  Harness h;
  auto& slot = h.game.timeLines.slots.emplace_back();
  slot.name = "tl";
  // Moment 0 jumps the position to 5 while step 1 is in progress.
  slot.record.emplace().moments = {{0, {{codeAction("trace(0); timeline_position = 5;")}}},
                                   {1, {{codeAction("trace(1);")}}},
                                   {5, {{codeAction("trace(5);")}}}};
  const auto a = h.object("a");
  h.on(a, ev_create, 0, "timeline_index = 0; timeline_running = true; timeline_speed = 2;");
  h.room("r", {{0, 0, a, 100001, ""}});
  h.start();
  h.step(2);
  // Step 1 still runs moment 1 because its range [0, 2) was fixed first. Step 2 starts at 5, not
  // 7, so the assignment replaces step 1's advance of 2.
  EXPECT_EQ(h.joined(), "0 1 5");
}

TEST(TimeLinesTest, AnErrorInAMomentNamesTheTimeLineAndTheStep) {
  Harness h;
  auto& slot = h.game.timeLines.slots.emplace_back();
  slot.name = "intro";
  slot.record.emplace().moments = {{3, {{codeAction("x = undefined_thing;")}}}};
  const auto a = h.object("a");
  h.on(a, ev_create, 0, "timeline_index = 0; timeline_running = true; timeline_position = 3;");
  h.room("r", {{0, 0, a, 100001, ""}});
  h.start();
  h.step();
  ASSERT_EQ(h.window.messages.size(), 1u);
  // rfind with position 0 checks that the message starts with this header.
  EXPECT_EQ(h.window.messages[0].rfind(
                "ERROR in\r\naction number 1\r\nat time step 3\r\nof time line intro:\r\n\r\n", 0),
            0u)
      << h.window.messages[0];
}

TEST(TimeLinesTest, TheTimeLineFunctions) {
  TimeLineRun run({0, 10, 20}, "");
  Harness& h = run.h;
  h.run(
      "trace(timeline_exists(0)); trace(timeline_exists(1)); trace(timeline_name(0)); "
      "trace(timeline_get_name(5));");
  // An unknown index gives the name <undefined>.
  EXPECT_EQ(h.joined(), "1 0 tl <undefined>");
  h.traced.clear();
  h.run(
      "t = timeline_add(); trace(t); trace(timeline_name(t));"
      "timeline_moment_add(t, 4, 'trace(41);'); timeline_moment_add(t, 4, 'trace(42);');"
      "timeline_moment_add(t, 2, 'trace(2);');");
  // The new time line gets the next index, 1.
  EXPECT_EQ(h.joined(), "1 __newtimeline1");
  const CTimeLine& added = *world(h.rt).timeLines.get(1);
  // Two moment_add calls at step 4 share one moment holding two actions, and moment 2 sorts first.
  ASSERT_EQ(added.count(), 2);
  EXPECT_EQ(added.moment(0).step, 2);
  EXPECT_EQ(added.moment(1).event->actions.size(), 2u);

  // Clearing step 11, where no moment exists, reports nothing: the only message below comes from
  // the second delete.
  h.run("timeline_moment_clear(0, 10); timeline_moment_clear(0, 11); with (all) timeline_position = 0;");
  h.traced.clear();
  // With moment 10 gone, only 0 and 20 run after the position is reset.
  EXPECT_EQ(run.steps(25), "1:0 21:20");

  h.traced.clear();
  h.run(
      "trace(timeline_delete(1)); trace(timeline_exists(1)); trace(timeline_name(1)); "
      "trace(timeline_delete(1));"
      "timeline_clear(0); trace(timeline_exists(0));");
  // A second delete gives 0, and timeline_clear empties moments but keeps the time line existing.
  EXPECT_EQ(h.joined(), "1 0 <undefined> 0 1");
  EXPECT_EQ(world(h.rt).timeLines.get(0)->count(), 0);
  ASSERT_EQ(h.window.messages.size(), 1u);
  EXPECT_NE(h.window.messages[0].find("Trying to delete non-existing timeline."), std::string::npos);
}

TEST(TimeLinesTest, TheTimeLineActionsSetTheInstanceFields) {
  TimeLineRun run({0}, "timeline_running = false;");
  Harness& h = run.h;
  CInstance& inst = *h.rt.instances.find(100001);
  // Position 7.6 is stored as 8. A third argument of 0 starts the time line and a fourth of 1
  // turns the loop on.
  h.run("with (all) action_timeline_set(0, 7.6, 0, 1);");
  EXPECT_EQ(inst.timeline_position, 8);
  EXPECT_TRUE(inst.timeline_running);
  EXPECT_TRUE(inst.timeline_loop);
  h.run(
      "with (all) { action_timeline_pause(); action_set_timeline_speed(3); action_set_timeline_position(2); "
      "}");
  EXPECT_FALSE(inst.timeline_running);
  EXPECT_EQ(inst.timeline_speed, 3);
  EXPECT_EQ(inst.timeline_position, 2);
  h.run("with (all) { action_timeline_start(); action_set_timeline(0, 4); }");
  EXPECT_TRUE(inst.timeline_running);
  EXPECT_EQ(inst.timeline_position, 4);
  // A third argument of 1 leaves the time line stopped, and 0 as the fourth turns the loop off.
  h.run("with (all) action_timeline_set(0, 1, 1, 0);");
  EXPECT_FALSE(inst.timeline_running);
  EXPECT_FALSE(inst.timeline_loop);
  h.run("with (all) { action_timeline_start(); action_timeline_stop(); }");
  EXPECT_FALSE(inst.timeline_running);
  // Stopping also resets the position to 0.
  EXPECT_EQ(inst.timeline_position, 0);
}

}  // namespace
}  // namespace tessaly::world::testing
