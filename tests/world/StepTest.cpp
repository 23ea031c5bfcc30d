/*
 * Checks the order in which one world step runs its phases and events, using the Harness to build
 * objects, rooms and traced output. Each test assembles a game, starts it, steps it and compares
 * the joined trace with the expected order. The cases cover per-object phase order, outside and
 * boundary events for instances without a sprite, and a room change made during the begin step.
 */
#include <gtest/gtest.h>

#include "WorldHarness.h"

namespace tessaly::world::testing {
namespace {

TEST(StepTest, ThePhasesOfAStepRunInOrder) {
  Harness h;
  const auto a = h.object("a");
  const auto b = h.object("b");
  // The handlers are added end, normal, begin, the reverse of their run order, so the trace shows
  // that the order comes from the step phases and not from the order of registration.
  for (auto [object, name] : {std::pair{a, "a"}, {b, "b"}}) {
    const std::string n = name;
    h.on(object, ev_step, ev_step_end, "trace('" + n + " end');");
    h.on(object, ev_step, ev_step_normal, "trace('" + n + " step');");
    h.on(object, ev_step, ev_step_begin, "trace('" + n + " begin');");
  }
  // alarm[0] = 0 must not schedule anything, as the expected trace lacks its line. The alarm-1
  // trace reading x 0 shows that alarms run before hspeed moves the instance.
  h.on(a, ev_create, 0, "alarm[1] = 1; alarm[0] = 0; hspeed = 3;");
  h.on(a, ev_alarm, 1, "trace('a alarm 1 at x ' + string(x));");
  h.on(a, ev_alarm, 0, "trace('alarm 0 never fires');");
  h.on(b, ev_other, ev_animation_end, "trace('b animation end');");
  // The test's own string function truncates the real argument with toInt32 and returns it as
  // decimal text, so traces can join numbers to words.
  h.rt.functions.RegisterFunction("string", [](script::Call& c, script::RValue& r) { r = script::RValue(script::RString(std::to_string(script::toInt32(c.args[0].real)))); }, 1);
  // b comes first in the room but a's events come first: the lists are by object.
  h.room("r", {{0, 0, b, 100002, ""}, {0, 0, a, 100001, ""}});
  h.start();
  h.step();
  EXPECT_EQ(h.joined(),
            "a begin b begin a alarm 1 at x 0 a step b step a end b end b animation end");
  // A completed step raises the counter from 0 to 1.
  EXPECT_EQ(world(h.rt).stepCounter, 1);
  EXPECT_EQ(h.rt.instances.find(100001)->x, 3);
}

TEST(StepTest, OutsideAndBoundaryWithoutASprite) {
  Harness h;
  const auto a = h.object("a");
  // Without a sprite, both events are decided from the position alone.
  h.on(a, ev_other, ev_outside, "trace('outside ' + string(id));");
  h.on(a, ev_other, ev_boundary, "trace('boundary ' + string(id));");
  h.rt.functions.RegisterFunction("string", [](script::Call& c, script::RValue& r) { r = script::RValue(script::RString(std::to_string(script::toInt32(c.args[0].real)))); }, 1);
  // 640,480 counts as inside and 641 as outside, so the edge itself is inside.
  h.room("r", {{640, 480, a, 100001, ""}, {641, 0, a, 100002, ""}});
  h.start();
  h.step();
  EXPECT_EQ(h.joined(), "outside 100002 boundary 100002");
  h.traced.clear();
  h.run("with (100001) x = 640.5;");
  h.step();
  // Every instance gets its outside event before any boundary event. Both events fire again in
  // each step that an instance stays outside, not only when it crosses.
  EXPECT_EQ(h.joined(), "outside 100001 outside 100002 boundary 100001 boundary 100002");
}

TEST(StepTest, ARoomChangeInBeginStepSkipsTheRestOfTheStep) {
  Harness h;
  const auto a = h.object("a");
  h.on(a, ev_create, 0, "alarm[0] = 1;");
  // Index 1 is the second room in the harness's room order.
  h.on(a, ev_step, ev_step_begin, "trace('begin'); room_goto(1);");
  h.on(a, ev_alarm, 0, "trace('alarm');");
  h.on(a, ev_step, ev_step_normal, "trace('step');");
  h.on(a, ev_other, ev_room_end, "trace('room end');");
  h.room("first", {{0, 0, a, 100001, ""}});
  h.room("second");
  h.start();
  h.step();
  // The alarm and normal step are skipped, and only the room end of the old room follows the begin
  // event.
  EXPECT_EQ(h.joined(), "begin room end");
  EXPECT_EQ(world(h.rt).roomIndex, 1);
  // The cut-short step is not counted.
  EXPECT_EQ(world(h.rt).stepCounter, 0);
}

}  // namespace
}  // namespace tessaly::world::testing
