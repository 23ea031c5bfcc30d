/*
 * Implements the editor's action functions for instances, rooms, alarms, sleeping, scripts and
 * game control, and registers them in one table. Position arguments go through relX and relY,
 * which add the call's relative base. The room actions store the transition kind in the world
 * before requesting the room change. Actions that no longer do anything map to noEffect and accept
 * any argument count.
 */
#include "runtime/Runtime.h"
#include "world/Conversions.h"
#include "world/EventDispatch.h"
#include "world/Instances.h"
#include "world/RelativeActions.h"
#include "world/RoomFlow.h"
#include "world/World.h"
#include "world/WorldFunctions.h"

namespace tessaly::world {

namespace {

using script::Call;
using script::RValue;

// The argument plus the relative base; with a base of 100, an argument of 10 places the instance
// at 110.
double relX(const Call& call, int i) { return argReal(call, i) + relativeBaseX(call); }
double relY(const Call& call, int i) { return argReal(call, i) + relativeBaseY(call); }

// Instances.

void action_kill_object(Call& call, RValue&) {
  // With no self instance the action does nothing.
  if (call.self) DestroyInstance(call.rt, *call.self);
}

void action_create_object(Call& call, RValue&) { CreateInstance(call.rt, argInt(call, 0), relX(call, 1), relY(call, 2)); }

void action_create_object_motion(Call& call, RValue&) {
  // Speed and direction are set only when CreateInstance returns an instance.
  CInstance* created = CreateInstance(call.rt, argInt(call, 0), relX(call, 1), relY(call, 2));
  if (!created) return;
  created->setSpeed(argReal(call, 3));
  created->setDirection(argReal(call, 4));
}

// Picks at random among those of the four object arguments that exist. The first loop checks that
// at least one exists, since without one the retry loop below would never end. Each retry draws an
// index from 0 to 3 and keeps drawing until it lands on an existing object, so arguments naming
// missing objects are skipped.
void action_create_object_random(Call& call, RValue&) {
  const ObjectTable& objects = world(call.rt).objects;
  bool any = false;
  for (int i = 0; i < 4; ++i) any = any || objects.exists(argInt(call, i));
  if (!any) return;
  std::int32_t object;
  do object = argInt(call, static_cast<int>(call.rt.random.nextBelow(4)));
  while (!objects.exists(object));
  CreateInstance(call.rt, object, relX(call, 4), relY(call, 5));
}

// The second argument, as a flag, goes to ChangeInstance along with the new object index.
void action_change_object(Call& call, RValue&) {
  if (call.self) ChangeInstance(call.rt, *call.self, argInt(call, 0), argFlag(call, 1));
}

// Rooms: each sets the transition kind, then asks for the change.

void action_another_room(Call& call, RValue&) {
  world(call.rt).transitionKind = argInt(call, 1);
  GotoRoom(call.rt, argInt(call, 0));
}

// One template serves the current, previous and next room actions, with Request being RestartRoom,
// GotoPrevious or GotoNext. The kind is argument 0 here, while action_another_room takes it from
// argument 1.
template <void (*Request)(Runtime&)>
void roomAction(Call& call, RValue&) {
  world(call.rt).transitionKind = argInt(call, 0);
  Request(call.rt);
}

void action_if_previous_room(Call& call, RValue& result) {
  const World& w = world(call.rt);
  // True unless the current room is the first in the room order.
  result.setReal(w.roomIndex != w.rooms.first() ? 1 : 0);
}

void action_if_next_room(Call& call, RValue& result) {
  const World& w = world(call.rt);
  // True unless the current room is the last in the room order.
  result.setReal(w.roomIndex != w.rooms.last() ? 1 : 0);
}

// Timing.

void action_set_alarm(Call& call, RValue&) {
  if (!call.self) return;
  const std::int32_t alarm = argInt(call, 1);
  const std::int32_t steps = argInt(call, 0);
  // Argument 0 is the step count and argument 1 the alarm index. With relative on, an alarm at 5
  // and 3 steps, the alarm becomes 8; with the alarm at a negative value, relative sets it to 3.
  const std::int32_t current = call.self->alarmGet(alarm);
  // Relative adds only to a running alarm.
  call.self->alarmSet(alarm, call.rt.argumentRelative && current >= 0 ? current + steps : steps);
}

void wait(Runtime& rt, double milliseconds) {
  // The display receives the time multiplied by 1000 and truncated; without a display no wait
  // happens.
  if (WorldDisplay* display = world(rt).display) display->wait(static_cast<std::int64_t>(milliseconds * 1000));
}

void sleep(Call& call, RValue&) { wait(call.rt, argReal(call, 0)); }

void action_sleep(Call& call, RValue& result) {
  // When argument 1 is set, the screen is redrawn first and the wait follows.
  if (argFlag(call, 1)) screen_redraw(call, result);
  wait(call.rt, argReal(call, 0));
}

// Code.

void action_execute_script(Call& call, RValue& result) {
  // Arguments 1 to 5 shift down to slots 0 to 4 for the script, and the remaining slots keep their
  // default value. A script index that does not exist returns without running anything or setting
  // result.
  RValue args[script::kMaxArguments];
  for (int i = 0; i < 5; ++i) args[i] = call.args[i + 1];
  const std::int32_t script = argInt(call, 0);
  if (!call.rt.scripts.ScriptExists(script)) return;
  RunScript(call.rt, script, call.self, call.other, result, args);
}

// Game.

void action_end_game(Call& call, RValue&) { EndGame(call.rt); }
void action_restart_game(Call& call, RValue&) { RestartGame(call.rt); }

// Actions whose effect is gone: kept so that games using them still load and run.
void noEffect(Call&, RValue&) {}

// action_inherited maps straight to event_inherited. The noEffect entries take any argument count,
// so the old actions load whatever arity they were stored with.
constexpr script::FunctionSpec kActionFunctions[] = {
    {"action_path_old", noEffect, script::kAnyArgumentCount},
    {"action_draw_font", noEffect, script::kAnyArgumentCount},
    {"action_draw_font_old", noEffect, script::kAnyArgumentCount},
    {"action_fill_color", noEffect, script::kAnyArgumentCount},
    {"action_line_color", noEffect, script::kAnyArgumentCount},
    {"action_highscore", noEffect, script::kAnyArgumentCount},
    {"action_kill_object", action_kill_object, 0},
    {"action_create_object", action_create_object, 3},
    {"action_create_object_motion", action_create_object_motion, 5},
    {"action_create_object_random", action_create_object_random, 6},
    {"action_change_object", action_change_object, 2},
    {"action_another_room", action_another_room, 2},
    {"action_current_room", roomAction<RestartRoom>, 1},
    {"action_previous_room", roomAction<GotoPrevious>, 1},
    {"action_next_room", roomAction<GotoNext>, 1},
    {"action_if_previous_room", action_if_previous_room, 0},
    {"action_if_next_room", action_if_next_room, 0},
    {"action_set_alarm", action_set_alarm, 2},
    {"action_sleep", action_sleep, 2},
    {"sleep", sleep, 1},
    {"action_execute_script", action_execute_script, 6},
    {"action_inherited", event_inherited, 0},
    {"action_end_game", action_end_game, 0},
    {"action_restart_game", action_restart_game, 0},
};

}  // namespace

void registerActionFunctions(script::FunctionRegistry& registry) { registry.registerFamily(kActionFunctions); }

}  // namespace tessaly::world
