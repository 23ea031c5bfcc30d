/*
 * Runs rooms through the harness to check the order of startup events, room changes involving
 * persistent rooms and instances, navigation through the room order, the window caption, and the
 * region a room asks the display for. Tests start the game, run script text and step so that
 * queued room changes take effect. They then compare traced output, window messages or what a
 * RecordingDisplay received. Each RecordingDisplay is a local, so the test detaches it from the
 * world before returning.
 */
#include <gtest/gtest.h>

#include "WorldHarness.h"
#include "world/Instances.h"
#include "world/RoomDraw.h"

namespace tessaly::world::testing {
namespace {

TEST(RoomFlowTest, EnteringARoomRunsCreationCodeAndEventsInOrder) {
  Harness h;
  const auto a = h.object("a");
  h.on(a, ev_create, 0, "trace('create ' + string(id));");
  h.on(a, ev_other, ev_game_start, "trace('game start ' + string(id));");
  h.on(a, ev_other, ev_room_start, "trace('room start ' + string(id));");
  h.on(a, ev_other, ev_room_end, "trace('room end ' + string(id));");
  h.on(a, ev_other, ev_game_end, "trace('game end ' + string(id));");
  h.rt.functions.RegisterFunction("string", [](script::Call& c, script::RValue& r) { r = script::RValue(script::RString(std::to_string(script::toInt32(c.args[0].real)))); }, 1);
  // The empty second library entry adds nothing to the trace.
  h.game.libraryInitCode = {"trace('library');", ""};
  h.room("r", {{0, 0, a, 100001, "trace('code 1');"}, {0, 0, a, 100002, "trace('code 2');"}}, "trace('room code');");
  h.start();
  // Library code runs first. Each instance then runs its creation code followed by its create
  // event. After that come game start for every instance, the room's creation code, and room start
  // for every instance.
  EXPECT_EQ(h.joined(),
            "library code 1 create 100001 code 2 create 100002 game start 100001 game start 100002 room code "
            "room start 100001 room start 100002");
  h.traced.clear();
  // Ending runs room end for every instance before any game end.
  FinishGame(h.rt);
  EXPECT_EQ(h.joined(), "room end 100001 room end 100002 game end 100001 game end 100002");
}

TEST(RoomFlowTest, PersistentRoomsAndPersistentInstances) {
  Harness h;
  const auto a = h.object("a");
  const auto keeper = h.object("keeper");
  // keeper is a persistent object, and the room first is a persistent room.
  h.objectRecord(keeper).persistent = true;
  h.on(a, ev_create, 0, "trace('create a');");
  h.on(a, ev_other, ev_room_start, "trace('start a ' + string(x));");
  h.on(keeper, ev_create, 0, "trace('create keeper');");
  h.rt.functions.RegisterFunction("string", [](script::Call& c, script::RValue& r) { r = script::RValue(script::RString(std::to_string(script::toInt32(c.args[0].real)))); }, 1);
  const auto first = h.room("first", {{0, 0, a, 100001, ""}, {0, 0, keeper, 100123, "x = 7;"}});
  h.roomRecord(first).persistent = true;
  // The second room's own instance carries keeper's id, 100123.
  h.room("second", {{0, 0, keeper, 100123, "trace('replaced copy ran');"}});
  h.start();
  EXPECT_EQ(h.joined(), "create a create keeper start a 0");
  h.traced.clear();
  h.run("with (a) x = 50; room_goto_next();");
  h.step();
  // The carried keeper replaced the second room's own instance of the same id before its code ran.
  EXPECT_EQ(h.joined(), "");
  EXPECT_EQ(CountInstances(h.rt, keeper), 1);
  // x is still 7 from the first room's creation code, so the carried instance is the one kept.
  EXPECT_EQ(h.rt.instances.find(100123)->x, 7);
  h.run("room_goto_previous();");
  h.step();
  // Back in the persistent room, a keeps x 50 and its create event does not run again. Only room
  // start runs, and the room's keeper instance is not added a second time.
  EXPECT_EQ(h.joined(), "start a 50");
  EXPECT_EQ(CountInstances(h.rt, keeper), 1);
}

TEST(RoomFlowTest, MovingPastTheEndsOfTheRoomOrderIsFatal) {
  Harness h;
  h.room("only");
  h.start();
  h.run("trace(room_next(0)); trace(room_previous(0)); room_goto_next();");
  EXPECT_EQ(h.joined(), "-1 -1");
  // With one room there is neither a next nor a previous room (-1). room_goto_next sets the abort
  // code with one message, and the next step stops the game.
  EXPECT_EQ(h.rt.nextRoomCode, kNextRoomAbort);
  ASSERT_EQ(h.window.messages.size(), 1u);
  EXPECT_EQ(h.window.messages[0], "Moving to next room after the last room.");
  h.step();
  EXPECT_FALSE(world(h.rt).gameRunning);
}

TEST(RoomFlowTest, RoomOrderNavigation) {
  Harness h;
  for (const char* name : {"r0", "r1", "r2", "r3"}) h.room(name);
  // The order is rooms 2, 0 and 3; room 1 is left out.
  h.game.roomOrder = {2, 0, 3};
  h.start();
  h.run(R"(
    trace(room); trace(room_next(2)); trace(room_next(0)); trace(room_next(3)); trace(room_previous(3));
    trace(room_next(1)); trace(room_previous(1)); trace(room_first); trace(room_last);
  )");
  // The game starts in room 2, the first in the order. room_next(3) is -1 at the end. For room 1,
  // which is outside the order, both room_next and room_previous give 0. room_first and room_last
  // are 2 and 3.
  EXPECT_EQ(h.joined(), "2 0 3 -1 0 0 0 2 3");
}

TEST(RoomFlowTest, TheCaptionShowsScoreLivesAndHealthByTheirSettings) {
  Harness h;
  const auto r = h.room("r");
  h.roomRecord(r).caption = "Game";
  RecordingDisplay display;
  world(h.rt).display = &display;
  h.start();
  auto caption = [&](const std::string& code) {
    h.run(code);
    UpdateCaption(h.rt);
    return display.caption;
  };
  // With no setting changed, a score of 5 is shown and 0 is not. show_score = 1 shows even a score
  // of 0. Lives and health show once their flags are set, with health 42.5 shown as 42.
  EXPECT_EQ(caption(""), "Game");
  EXPECT_EQ(caption("score = 5;"), "Game Score: 5");
  EXPECT_EQ(caption("score = 0;"), "Game");
  EXPECT_EQ(caption("show_score = 1;"), "Game Score: 0");
  EXPECT_EQ(caption("show_score = 0; show_lives = 1; lives = 3; show_health = 1; health = 42.5;"),
            "Game Lives: 3 Health: 42");
  world(h.rt).display = nullptr;
}

TEST(RoomFlowTest, RoomTemplatesChangeOnlyFutureRunningCopies) {
  Harness h;
  h.object("a");
  h.room("first");
  h.room("second");
  h.start();
  // Template changes reach no running copy, so room_width stays 640. The duplicate is made after
  // the changes: it is __newroom2 and carries the new caption and instance. Index 9 does not
  // exist, so room_get_name gives <undefined> and room_duplicate reports it.
  h.run(R"(
    room_set_caption(second, 'changed'); room_instance_add(second, 4, 5, a);
    trace(room_exists(second)); trace(room_name(second)); trace(room_get_name(9));
    d = room_duplicate(second); trace(room_name(d)); room_duplicate(9);
    room_set_width(first, 100); trace(room_width);
    room_goto(d);
  )");
  h.step();
  h.run("trace(room_caption); trace(instance_number(a)); trace(room_width);");
  EXPECT_EQ(h.joined(), "1 second <undefined> __newroom2 640 changed 1 640");
  ASSERT_EQ(h.window.messages.size(), 1u);
  EXPECT_NE(h.window.messages[0].find("Trying to duplicate non-existing room."), std::string::npos);
}

// The image a room needs: the room's size without views, else how far the visible views' ports
// reach, at least 8 each way.
TEST(RoomFlowTest, TheRoomRegionIsTheReachOfTheVisiblePortsOrTheRoomSize) {
  using View = format::RoomRecord::View;
  // region is the width and height the display is expected to receive.
  struct Case {
    bool viewsEnabled;
    std::vector<View> views;
    std::pair<int, int> region;
  };
  // left's port covers 300 x 200 at the origin. right reaches x 310 + 100 = 410 and y 5 + 100 =
  // 105. hidden is not made visible, so its 2000-wide port does not count.
  View left, right, hidden;
  left.visible = right.visible = true;
  left.wport = 300;
  left.hport = 200;
  right.xport = 310;
  right.wport = 100;
  right.yport = 5;
  right.hport = 100;
  hidden.wport = 2000;
  View tiny = left;
  tiny.wport = tiny.hport = 3;
  // Without views the region is the 500 x 400 room. With left and right it is 410 x 200. A 3 x 3
  // port, or no visible port, still gives the 8 x 8 minimum.
  const Case cases[] = {
      {false, {left}, {500, 400}},
      {true, {left, right, hidden}, {410, 200}},
      {true, {tiny}, {8, 8}},
      {true, {hidden}, {8, 8}},
  };
  for (const Case& c : cases) {
    Harness h;
    const auto r = h.room("r");
    h.roomRecord(r).width = 500;
    h.roomRecord(r).height = 400;
    h.roomRecord(r).viewsEnabled = c.viewsEnabled;
    h.roomRecord(r).views = c.views;
    RecordingDisplay display;
    world(h.rt).display = &display;
    h.start();
    EXPECT_EQ(display.region, c.region) << c.views.size();
    world(h.rt).display = nullptr;
  }
}

}  // namespace
}  // namespace tessaly::world::testing
