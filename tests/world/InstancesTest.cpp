/*
 * Tests instance creation, counting, object change, deactivation and the field setters on a
 * started game with one empty room. Child inherits from parent, child and other carry their own
 * depth, and other is invisible. The last instance id is set to 100050, so new instances are
 * numbered from 100051. Some tests call the C++ functions directly, others run script code and
 * compare its traces.
 */
#include <gtest/gtest.h>

#include "WorldHarness.h"
#include "world/Instances.h"

namespace tessaly::world::testing {
namespace {

struct InstancesTest : ::testing::Test {
  Harness h;
  std::int32_t parent = h.object("parent");
  std::int32_t child = h.object("child", parent);
  std::int32_t other = h.object("other");
  void SetUp() override {
    h.objectRecord(child).depth = 7;
    h.objectRecord(other).depth = -3;
    h.objectRecord(other).visible = false;
    h.game.lastInstanceId = 100050;
    h.room("r");
    h.start();
  }
};

TEST_F(InstancesTest, NewIdsFollowTheGamesLastIdAndCountsFollowTheFamily) {
  CInstance* first = CreateInstance(h.rt, child, 10, 20);
  CInstance* second = CreateInstance(h.rt, parent, 0, 0);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->id, 100051);
  EXPECT_EQ(second->id, 100052);
  EXPECT_EQ(first->depth, 7);
  // Counting the parent includes the child's instance, giving 2, while exact(parent) holds only
  // the parent's own instance.
  EXPECT_EQ(CountInstances(h.rt, parent), 2);
  EXPECT_EQ(CountInstances(h.rt, child), 1);
  EXPECT_EQ(h.rt.instances.exact(parent).size(), 1u);
  // Object 42 does not exist: no instance is made and one message is shown.
  EXPECT_EQ(CreateInstance(h.rt, 42, 0, 0), nullptr);
  ASSERT_EQ(h.window.messages.size(), 1u);
  EXPECT_NE(h.window.messages[0].find("Creating instance for non-existing object: 42"), std::string::npos);
}

TEST_F(InstancesTest, ChangeKeepsIdPositionVariablesAndAlarmsButTakesTheNewObjectsFields) {
  h.run(R"(
    i = instance_create(5, 6, child);
    i.hp = 3; i.alarm[4] = 9; i.image_speed = 0.25;
    with (i) instance_change(other, false);
    trace(instance_number(child)); trace(instance_number(other));
    with (other) { trace(id); trace(x); trace(hp); trace(alarm[4]); trace(depth); trace(visible); trace(image_speed); }
  )");
  // The instance keeps id 100051, x 5, hp 3, alarm 9 and image_speed 0.25, but takes other's depth
  // -3 and visible 0; child's count drops to 0.
  EXPECT_EQ(h.joined(), "0 1 100051 5 3 9 -3 0 0.25");
}

TEST_F(InstancesTest, DeactivatedInstancesLeaveTheCountsAndComeBackLast) {
  h.run(R"(
    a = instance_create(0, 0, parent); b = instance_create(100, 100, parent); c = instance_create(0, 0, other);
    instance_deactivate_object(a);
    trace(instance_number(parent)); trace(instance_exists(a));
    instance_activate_all();
    trace(instance_find(all, 2) == a);
    instance_deactivate_region(50, 50, 100, 100, true, false);
    trace(instance_exists(b)); trace(instance_number(all));
    instance_activate_region(0, 0, 10, 10, false);
    trace(instance_exists(b));
    instance_deactivate_all(true);
    trace(instance_number(all));
  )");
  // Reactivated a is found last, at index 2 of three; b at 100,100 is deactivated by the region
  // and reactivated by the call with false, while 0,0 lies inside 0..10; deactivate_all(true)
  // leaves a count of 0.
  EXPECT_EQ(h.joined(), "1 0 1 0 2 1 0");
}

TEST_F(InstancesTest, FieldSettersKeepTheirRules) {
  CInstance& i = *CreateInstance(h.rt, parent, 0, 0);
  // Directions wrap into 0..360: 450 becomes 90 and -90 becomes 270.
  i.setDirection(450);
  EXPECT_EQ(i.direction, 90);
  i.setDirection(-90);
  EXPECT_EQ(i.direction, 270);
  i.setSpeed(2);
  EXPECT_EQ(i.hspeed, 0);  // cos(270) snapped to the integer
  EXPECT_EQ(i.vspeed, 2);
  // With hspeed -2 and vspeed 2, direction becomes 225 and speed sqrt(8), about 2.828427.
  i.setHspeed(-2);
  EXPECT_EQ(i.direction, 225);
  EXPECT_NEAR(i.speed, 2.828427, 1e-6);
  // Path position is clamped to 0..1, and NaN is stored as 0.
  for (auto [value, stored] : {std::pair{1.5, 1.0}, {-0.2, 0.0}, {0.25, 0.25}, {std::nan(""), 0.0}}) {
    i.setPathPosition(value);
    EXPECT_EQ(i.path_position, stored);
  }
  // Index 12 is outside the alarms kept: setting it does nothing and reading it gives -1.
  i.alarmSet(12, 5);
  EXPECT_EQ(i.alarmGet(12), -1);
}

}  // namespace
}  // namespace tessaly::world::testing
