/*
 * Checks how objects resolve events through their parent chains, how a collision event matches the
 * other object or its nearest ancestor, and how event names read in messages. Each test builds
 * objects, events and rooms through the harness and compares traced output, window messages or the
 * world's object tables. Tests that only inspect compiled tables or load errors call h.load().
 * Tests that need events to fire start a room and step it. Object functions, run-time event
 * changes and action arguments are covered the same way.
 */
#include <gtest/gtest.h>

#include "WorldHarness.h"
#include "world/EventNames.h"

namespace tessaly::world::testing {
namespace {

// The child's own step event exists but is empty, so the lookup passes over it and reaches grand.
// The create event comes from parent, and the step runs once.
TEST(ObjectsTest, EventsAreInheritedUpTheParentChainAndAnEmptyOwnEventDoesNotCount) {
  Harness h;
  const auto grand = h.object("grand");
  const auto parent = h.object("parent", grand);
  const auto child = h.object("child", parent);
  h.on(grand, ev_step, ev_step_normal, "trace('grand step');");
  h.on(child, ev_step, ev_step_normal, std::vector<format::ActionRecord>{});  // present but empty
  h.on(parent, ev_create, 0, "trace('parent create');");
  h.room("r", {{0, 0, child, 100001, ""}});
  h.start();
  h.step();
  EXPECT_EQ(h.joined(), "parent create grand step");
  const World& w = world(h.rt);
  EXPECT_EQ(w.objects.inherited(child, ev_step, 0).owner, grand);
  // The step list holds every object that has or inherits the event. Parent appears even though it
  // defines no step event of its own.
  const auto listed = w.lists.objects(ev_step, 0);
  EXPECT_EQ(std::vector<std::int32_t>(listed.begin(), listed.end()), (std::vector<std::int32_t>{grand, parent, child}));
}

// Ball has collision events against wall and brick. Glass has none of its own, so a lookup against
// glass falls back to brick, its nearest ancestor with an event.
TEST(ObjectsTest, CollisionEventsWithTheOtherObjectOrItsNearestAncestor) {
  Harness h;
  const auto wall = h.object("wall");
  const auto brick = h.object("brick", wall);
  const auto glass = h.object("glass", brick);
  const auto ball = h.object("ball");
  const auto stone = h.object("stone");
  h.on(ball, ev_collision, wall, "trace('wall');");
  h.on(ball, ev_collision, brick, "trace('brick');");
  h.on(stone, ev_collision, wall, "trace('stone');");
  ASSERT_TRUE(h.load());
  World& w = world(h.rt);
  // Only load has run here, so the lists are built before collisionPairs is read.
  w.lists.build(w.objects, 0);
  EXPECT_EQ(w.objects.inherited(ball, ev_collision, glass).event, w.objects.inherited(ball, ev_collision, brick).event);
  EXPECT_NE(w.objects.inherited(ball, ev_collision, wall).event, w.objects.inherited(ball, ev_collision, brick).event);
  // The lookup is one-sided: wall has no event against ball, although ball has one against wall.
  EXPECT_FALSE(w.objects.inherited(wall, ev_collision, ball).event);
  using Pair = std::pair<std::int32_t, std::int32_t>;
  // Pairs are (other, owner), sorted by other and then owner. Stone pairs with brick and glass
  // too, because both descend from wall.
  EXPECT_EQ(w.lists.collisionPairs(), (std::vector<Pair>{{wall, ball}, {wall, stone}, {brick, ball}, {brick, stone},
                                                         {glass, ball}, {glass, stone}}));
}

TEST(ObjectsTest, EventDisplayNames) {
  Harness h;
  h.object("obj_wall");
  ASSERT_TRUE(h.load());
  const World& w = world(h.rt);
  // Collision names come from the object table: index 0 is obj_wall, and index 5 has no object.
  // The normal step has an empty prefix, so its name begins with a space.
  const std::pair<std::pair<int, int>, const char*> cases[] = {
      {{ev_create, 0}, "Create Event"},
      {{ev_alarm, 2}, "Alarm Event for alarm 2"},
      {{ev_step, 0}, " Step Event"},
      {{ev_step, 1}, "Begin Step Event"},
      {{ev_step, 7}, "<unknown> Step Event"},
      {{ev_collision, 0}, "Collision Event with object obj_wall"},
      {{ev_collision, 5}, "Collision Event with object <undefined>"},
      {{ev_keyboard, 65}, "Keyboard Event for A-key Key"},
      {{ev_keypress, 37}, "Key Press Event for <Left> Key"},
      {{ev_keyrelease, 100}, "Key Release Event for Keypad 4 Key"},
      {{ev_keyboard, 113}, "Keyboard Event for F2 Key"},
      {{ev_keyboard, 200}, "Keyboard Event for <unknown> Key"},
      {{ev_mouse, 12}, "Mouse Event for <unknown>"},
      {{ev_mouse, 23}, "Mouse Event for Joystick 1 Button 3"},
      {{ev_mouse, 33}, "Mouse Event for Joystick 2 Up"},
      {{ev_mouse, 58}, "Mouse Event for Glob Middle Released"},
      {{ev_other, 13}, "Other Event: User Defined 3"},
      {{ev_other, 46}, "Other Event: Outside View 6"},
      {{ev_other, 51}, "Other Event: Boundary View 1"},
      {{ev_other, 30}, "Other Event: Close Button"},
      {{ev_trigger, 0}, "Trigger Event: <Deleted>"},
      {{12, 0}, "<Unknown Event>"},
  };
  for (const auto& [event, name] : cases) EXPECT_EQ(EventDisplayName(w, event.first, event.second), name);
}

TEST(ObjectsTest, ObjectFunctionsAndTheParentRules) {
  Harness h;
  const auto a = h.object("a");
  h.object("b", a);
  h.room("r");
  h.start();
  h.run(R"(
    trace(object_get_parent(b)); trace(object_is_ancestor(b, a)); trace(object_is_ancestor(a, a));
    trace(object_is_ancestor(7, a)); trace(object_get_depth(7)); trace(object_name(7));
    object_set_parent(a, a);
    object_set_parent(a, b);
    object_set_parent(a, 9);
    object_set_parent(b, -5); trace(object_get_parent(b));
    n = object_add(); trace(object_name(n)); trace(object_get_visible(n));
    object_set_depth(n, 2.5); trace(object_get_depth(n));
    trace(object_delete(n)); trace(object_exists(n)); trace(object_delete(n));
  )");
  // In order: a is b's parent (0). object_is_ancestor gives 1, then 0 for an object and itself,
  // then -1 for a missing object. A missing object has depth -1 and name <undefined>. A negative
  // parent clears b's parent to -1 without a message. The added object is index 2 and visible, and
  // its depth 2.5 reads back as 2. The first delete gives 1, and the second gives 0.
  EXPECT_EQ(h.joined(), "0 1 0 -1 -1 <undefined> -1 __newobject2 1 2 1 0 0");
  // There are four messages: two cycles (a as its own parent, and a under its own child b), the
  // missing parent 9, and the second delete.
  ASSERT_EQ(h.window.messages.size(), 4u);
  EXPECT_NE(h.window.messages[0].find("Creating a cycle in the parent relation."), std::string::npos);
  EXPECT_NE(h.window.messages[1].find("Creating a cycle in the parent relation."), std::string::npos);
  EXPECT_NE(h.window.messages[2].find("Setting a non-existing parent."), std::string::npos);
  EXPECT_NE(h.window.messages[3].find("Trying to delete non-existing object."), std::string::npos);
}

// The event added at run time fires on the first step. Once cleared, it traces nothing on the
// second step.
TEST(ObjectsTest, EventsAddedAndClearedAtRunTimeRebuildTheLists) {
  Harness h;
  const auto a = h.object("a");
  h.room("r", {{0, 0, a, 100001, ""}});
  h.start();
  h.run("object_event_add(a, ev_step, ev_step_normal, 'trace(\"added\");');");
  h.step();
  h.run("object_event_clear(a, ev_step, ev_step_normal);");
  h.step();
  EXPECT_EQ(h.joined(), "added");
}

TEST(ObjectsTest, ArgumentsArePreparedOnceAsValuesOrKeptAsExpressions) {
  Harness h;
  const auto a = h.object("a");
  // Kind 2 marks a text argument. Plain text such as hello is prepared once into a value and its
  // text is dropped. Text starting with a quote is kept as an expression, as the checks below
  // show.
  auto say = functionAction("trace", {"hello"});
  say.argumentKinds = {2};  // unquoted: literal text
  auto quoted = functionAction("trace", {"'x' + object_name(a)"});
  quoted.argumentKinds = {2};
  auto counter = functionAction("trace", {"global.n"});  // an expression, evaluated each time
  h.on(a, ev_step, ev_step_normal, {say, quoted, codeAction("global.n += 1;"), counter});
  h.room("r", {{0, 0, a, 100001, ""}}, "global.n = 0;");
  h.start();
  h.step(2);
  // The counter reads 1 and then 2 because it is evaluated after the code action increments it on
  // each step.
  EXPECT_EQ(h.joined(), "hello xa 1 hello xa 2");
  const CEvent* e = world(h.rt).objects.event(a, ev_step, 0);
  EXPECT_EQ(e->actions[0].argumentKinds[0], kArgumentReady);
  EXPECT_EQ(e->actions[1].argumentKinds[0], kArgumentExpression);
  EXPECT_TRUE(e->actions[0].argumentTexts[0].empty());
}

TEST(ObjectsTest, ACompileErrorNamesTheArgumentAndTheActionsContext) {
  Harness h;
  const auto a = h.object("a");
  h.on(a, ev_alarm, 2, {codeAction("x = 1;"), codeAction("y = 1;"), codeAction("z = 1;"), functionAction("trace", {"1 +"})});
  EXPECT_FALSE(h.load());
  ASSERT_EQ(h.window.messages.size(), 1u);
  const std::string& m = h.window.messages[0];
  // The action number counts from 1 and the argument from 0, so the fourth action's only argument
  // is reported as action number 4 and argument 0. Lines end with \r\n.
  EXPECT_EQ(m.rfind("FATAL ERROR in\r\naction number 4\r\nof Alarm Event for alarm 2\r\nfor object a:\r\n\r\n"
                    "COMPILATION ERROR in argument 0\r",
                    0),
            0u)
      << m;
}

TEST(ObjectsTest, AnUnknownFunctionIsShownAtLoadAndDoesNothing) {
  Harness h;
  const auto a = h.object("a");
  // The question names a function that does not exist. It is reported once through shown and then
  // acts as a false question, so only the else branch runs.
  auto missing = question("no_such_function");
  h.on(a, ev_create, 0, {missing, codeAction("trace('then');"), ofKind(act_else), codeAction("trace('else');")});
  h.room("r", {{0, 0, a, 100001, ""}});
  h.start();
  EXPECT_EQ(h.shown, std::vector<std::string>{"Failed to locate action function no_such_function"});
  EXPECT_EQ(h.joined(), "else");
}

}  // namespace
}  // namespace tessaly::world::testing
