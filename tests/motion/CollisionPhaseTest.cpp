/*
 * Checks the collision phase through a harness that builds sprites, objects, collision events and
 * rooms from script text and collects traced output. The tests cover the order in which pairs meet
 * and how pairs of one object are met. They also cover how solid pairs put instances back, that
 * destroyed instances drop out, and that going through a grid of boxes gives the same events and
 * positions as walking the lists.
 */
#include <gtest/gtest.h>

#include <limits>

#include "MotionHarness.h"
#include "motion/CollisionPhase.h"

namespace tessaly::motion::testing {
namespace {

using world::ev_collision;

// Traces the name, the instance's id and the other's id, as in "a 100001>100002".
std::string hits(const std::string& name) {
  return "trace('" + name + " ' + string(id) + '>' + string(other.id));";
}

TEST(CollisionPhaseTest, PairsRunInListOrderWithBothEvents) {
  MotionHarness h;
  const auto block = h.sprite("block", filled(4, 4, kRed));
  const auto a = h.object("a", block), b = h.object("b", block);
  h.on(a, ev_collision, b, hits("a"));
  h.on(b, ev_collision, a, hits("b"));
  // 100001 overlaps 100002 and 100005, and 100003 overlaps 100004. The expected trace takes the
  // pairs in list order and runs both events of each pair one after the other.
  h.room("r", {{0, 0, a, 100001, ""},
               {2, 0, b, 100002, ""},
               {50, 0, a, 100003, ""},
               {52, 0, b, 100004, ""},
               {1, 0, b, 100005, ""}});
  h.play();
  h.step();
  EXPECT_EQ(
      h.joined(),
      "a 100001>100002 b 100002>100001 a 100001>100005 b 100005>100001 a 100003>100004 b 100004>100003");
}

TEST(CollisionPhaseTest, AnObjectWithItselfMeetsEachPairOnce) {
  MotionHarness h;
  const auto block = h.sprite("block", filled(4, 4, kRed));
  const auto c = h.object("c", block);
  h.on(c, ev_collision, c, "trace(string(id) + '>' + string(other.id));");
  // Three overlapping instances of one object make three pairs, each seen from both sides and
  // never an instance with itself.
  h.room("r", {{0, 0, c, 100001, ""}, {1, 0, c, 100002, ""}, {2, 0, c, 100003, ""}});
  h.play();
  h.step();
  EXPECT_EQ(h.joined(),
            "100001>100002 100002>100001 100001>100003 100003>100001 100002>100003 100003>100002");
}

// A ball moving right by 3 into a wall at x 20; the ball's event may turn it round.
struct WallCase {
  bool solidWall;
  std::string ballEvent;
  double x;
};

TEST(CollisionPhaseTest, SolidPairsGoBackMoveOnAndGoBackAgain) {
  // The ball starts at 14, is 4 wide and moves to 17, overlapping the wall at 20. A solid wall
  // puts it back at 14 before the event, which is why the trace reads 14 rather than 17.
  const WallCase cases[] = {
      {true, "", 14},                       // moved on into the wall again: back once more
      {true, "hspeed = -3;", 11},           // turned round: free after moving on
      {false, "", 17},                      // not solid: stays where the motion put it
      {true, "x = 100; hspeed = 0;", 100},  // moved away by the event
  };
  for (const WallCase& c : cases) {
    MotionHarness h;
    const auto block = h.sprite("block", filled(4, 4, kRed));
    const auto wall = h.object("wall", block, c.solidWall), ball = h.object("ball", block);
    h.on(ball, world::ev_create, 0, "hspeed = 3;");
    h.on(ball, ev_collision, wall, "trace(x); " + c.ballEvent);
    h.room("r", {{20, 0, wall, 100001, ""}, {14, 0, ball, 100002, ""}});
    h.play();
    h.step();
    EXPECT_EQ(h.joined(), c.solidWall ? "14" : "17") << c.ballEvent;
    EXPECT_EQ(h.instance(100002).x, c.x) << c.ballEvent;
    EXPECT_EQ(h.instance(100001).x, 20);
  }
}

TEST(CollisionPhaseTest, DestroyedInstancesNoLongerCollide) {
  MotionHarness h;
  const auto block = h.sprite("block", filled(4, 4, kRed));
  const auto a = h.object("a", block), b = h.object("b", block);
  h.on(a, ev_collision, b, hits("a") + " with (other) instance_destroy();");
  // 100001 destroys both b instances, so 100002 finds nothing left to meet, and b, having no
  // event, traces nothing.
  h.room("r", {{0, 0, a, 100001, ""}, {1, 0, a, 100002, ""}, {2, 0, b, 100003, ""}, {3, 0, b, 100004, ""}});
  h.play();
  h.step();
  EXPECT_EQ(h.joined(), "a 100001>100003 a 100001>100004");
}

// Events that move, destroy and create instances while the phase runs: walking the lists
// through the grid of boxes must give the very same events in the very same order.
TEST(CollisionPhaseTest, TheGridOfBoxesChangesNothing) {
  const auto play = [](std::size_t indexFrom) {
    MotionHarness h;
    const auto block = h.sprite("block", filled(6, 5, kRed));
    const auto dot = h.sprite("dot", picture({{kRed, kClear}, {kClear, kRed}}));
    const auto a = h.object("a", block), b = h.object("b", dot, true), c = h.object("c", block);
    const std::string effects =
        "trace(string(id) + '>' + string(other.id));"
        "if (random(1) < 0.3) x += 7;"
        "if (random(1) < 0.1) hspeed = -hspeed;"
        "if (random(1) < 0.04) instance_destroy();"
        "if (random(1) < 0.04) instance_create(x + 2, y + 1, object_index);";
    h.on(a, ev_collision, b, effects);
    h.on(b, ev_collision, a, effects);
    h.on(c, ev_collision, c, effects);
    h.on(c, ev_collision, a, effects);
    std::vector<format::RoomRecord::Instance> placed;
    std::uint32_t seed = 12345;
    // A fixed linear congruential sequence, so both runs place the same 240 instances.
    const auto next = [&](std::uint32_t n) { return ((seed = seed * 1103515245u + 12345u) >> 8) % n; };
    for (std::int32_t i = 0; i < 240; ++i) {
      const std::int32_t object = i % 3 == 0 ? a : i % 3 == 1 ? b : c;
      placed.push_back({std::int32_t(next(200)), std::int32_t(next(120)), object, 100001 + i, ""});
    }
    h.room("r", placed);
    h.play();
    h.run("with (all) { hspeed = random(6) - 3; vspeed = random(4) - 2; }");
    // Each round stores the previous position before moving by the speeds, since solid pairs go
    // back to it, and then runs the phase.
    for (int round = 0; round < 6; ++round) {
      for (std::size_t i = 0; i < h.rt.instances.count(); ++i) {
        script::CInstance& inst = h.rt.instances.at(i);
        inst.xprevious = inst.x, inst.yprevious = inst.y;
        inst.setPosition(world::world(h.rt), inst.x + inst.hspeed, inst.y + inst.vspeed);
      }
      RunCollisionPhase(h.rt, indexFrom);
    }
    std::string positions;
    for (std::size_t i = 0; i < h.rt.instances.count(); ++i) {
      const script::CInstance& inst = h.rt.instances.at(i);
      positions +=
          std::to_string(inst.id) + "@" + std::to_string(inst.x) + "," + std::to_string(inst.y) + " ";
    }
    return std::pair{h.joined(), positions};
  };
  // The two runs differ only in indexFrom. Events draw random numbers and change the instance
  // list, so any change in the order of events would show in the trace or in the final positions.
  const auto listed = play(std::numeric_limits<std::size_t>::max());
  const auto gridded = play(0);
  // Guards against a scene too sparse to test anything.
  EXPECT_GT(listed.first.size(), 2000u) << "the scene should collide a lot";
  EXPECT_EQ(gridded.first, listed.first);
  EXPECT_EQ(gridded.second, listed.second);
}

}  // namespace
}  // namespace tessaly::motion::testing
