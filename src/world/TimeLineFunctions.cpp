/*
 * Script functions that manage time lines, and actions that set the calling instance's time-line
 * index, position, speed, running and loop flags. Lookups go through the world's time-line
 * collection by index. The instance actions do nothing when there is no calling instance.
 */
#include "script/ErrorReport.h"
#include "runtime/Runtime.h"
#include "world/Actions.h"
#include "world/Conversions.h"
#include "world/World.h"
#include "world/WorldFunctions.h"

namespace tessaly::world {

namespace {

using script::Call;
using script::RValue;

// Null for an index the collection does not hold; the callers below skip on null.
CTimeLine* timeLineArg(Call& call) {
  return world(call.rt).timeLines.get(argInt(call, 0));
}

void timeline_exists(Call& call, RValue& result) {
  result.setReal(timeLineArg(call) ? 1 : 0);
}

// The name comes from the collection for any index; no existence check or report is made here.
void timeline_name(Call& call, RValue& result) {
  result.setString(script::RString(world(call.rt).timeLines.name(argInt(call, 0))));
}

void timeline_add(Call& call, RValue& result) {
  result.setReal(world(call.rt).timeLines.add());
}

void timeline_delete(Call& call, RValue& result) {
  // Returns 1 on success; on failure the result is left unset and an error is reported.
  if (world(call.rt).timeLines.remove(argInt(call, 0))) return result.setReal(1);
  script::ReportActionError(call.rt, "Trying to delete non-existing timeline.", false);
}

void timeline_clear(Call& call, RValue&) {
  if (CTimeLine* t = timeLineArg(call)) t->clear();
}

void timeline_moment_add(Call& call, RValue&) {
  CTimeLine* t = timeLineArg(call);
  if (!t) return;
  CTimeLine::Moment& moment = t->addMoment(argInt(call, 1));
  CAction action = CodeAction(argText(call, 2));
  // An action that fails preparation is not added to the moment.
  if (!PrepareAction(call.rt, action)) return;
  // Replaced, not changed in place: the moment may be running right now.
  auto event = std::make_shared<CEvent>(*moment.event);
  event->actions.push_back(std::move(action));
  moment.event = std::move(event);
}

void timeline_moment_clear(Call& call, RValue&) {
  if (CTimeLine* t = timeLineArg(call)) t->clearMoment(argInt(call, 1));
}

// The actions set the calling instance's time-line fields.

void action_set_timeline(Call& call, RValue&) {
  if (!call.self) return;
  call.self->timeline_index = argInt(call, 0);
  call.self->timeline_position = argInt(call, 1);
  call.self->timeline_running = true;
}

void action_timeline_set(Call& call, RValue&) {
  if (!call.self) return;
  call.self->timeline_index = argInt(call, 0);
  call.self->timeline_position = argInt(call, 1);
  // Argument 2 is a choice index, where 0 means running. Argument 3 set to 1 turns on looping, and
  // any other value turns it off.
  call.self->timeline_running = argInt(call, 2) == 0;  // the first choice is "start immediately"
  call.self->timeline_loop = argInt(call, 3) == 1;
}

template <bool Running>
void action_timeline_run(Call& call, RValue&) {
  if (call.self) call.self->timeline_running = Running;
}

void action_timeline_stop(Call& call, RValue&) {
  if (!call.self) return;
  // Unlike pause, stop also rewinds the position to 0.
  call.self->timeline_position = 0;
  call.self->timeline_running = false;
}

// Relative adds to the field.
template <auto Field>
void action_set_timeline_field(Call& call, RValue&) {
  if (!call.self) return;
  double& field = call.self->*Field;
  // For example, position 10 with argument 5 becomes 15 when relative and 5 otherwise.
  field = argReal(call, 0) + (call.rt.argumentRelative ? field : 0);
}

constexpr script::FunctionSpec kTimeLineFunctions[] = {
    {"timeline_exists", timeline_exists, 1},
    {"timeline_name", timeline_name, 1},
    {"timeline_get_name", timeline_name, 1},
    {"timeline_add", timeline_add, 0},
    {"timeline_delete", timeline_delete, 1},
    {"timeline_clear", timeline_clear, 1},
    {"timeline_moment_add", timeline_moment_add, 3},
    {"timeline_moment_clear", timeline_moment_clear, 2},
    {"action_set_timeline", action_set_timeline, 2},
    {"action_timeline_set", action_timeline_set, 4},
    {"action_timeline_start", action_timeline_run<true>, 0},
    {"action_timeline_pause", action_timeline_run<false>, 0},
    {"action_timeline_stop", action_timeline_stop, 0},
    {"action_set_timeline_position", action_set_timeline_field<&CInstance::timeline_position>, 1},
    {"action_set_timeline_speed", action_set_timeline_field<&CInstance::timeline_speed>, 1},
};

}  // namespace

void registerTimeLineFunctions(script::FunctionRegistry& registry) {
  registry.registerFamily(kTimeLineFunctions);
}

}  // namespace tessaly::world
