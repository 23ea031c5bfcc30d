/*
 * Registers the motion actions. Each entry of kFunctions wraps an action in either onSelf, which
 * runs it on the calling instance only when there is one, or question, which writes 1 or 0 as the
 * result. The actions read their arguments through relX, relY and added. These add the instance's
 * position, or the field's current value, when the runtime marks the call relative. The actions
 * then hand the work to the movement, path-following and planning operations. Outside this file,
 * the table is reached only through motionActions.
 */
#include <algorithm>

#include "motion/InstanceSets.h"
#include "motion/MotionFamilies.h"
#include "motion/Movement.h"
#include "motion/PathFollowing.h"
#include "motion/Planning.h"
#include "script/ErrorReport.h"
#include "runtime/Runtime.h"
#include "world/Conversions.h"
#include "world/Instances.h"
#include "world/World.h"

namespace tessaly::motion {

namespace {

using script::Call;
using script::RValue;
using world::argFlag;
using world::argInt;
using world::argReal;
using world::CInstance;

bool relative(const Call& call) {
  // The relative flag is read from the runtime at each call, not from the call's own arguments.
  return call.rt.argumentRelative;
}
// An x or y argument: relative to self when the action is relative.
double relX(const Call& call, int i) {
  // Example: argument 16 with self at x 100 gives 116 when the call is relative, and 16 otherwise.
  return argReal(call, i) + (relative(call) ? call.self->x : 0);
}
double relY(const Call& call, int i) {
  return argReal(call, i) + (relative(call) ? call.self->y : 0);
}
// A value the action sets: added to the current one when relative.
double added(const Call& call, int i, double current) {
  // Example: argument 2 with a current speed of 3 gives 5 when relative, and 2 otherwise.
  return argReal(call, i) + (relative(call) ? current : 0);
}
Against against(const Call& call, int i) {
  // A true flag tests against all instances; false tests against solid ones only.
  return argFlag(call, i) ? Against::All : Against::Solid;
}

// Every action works on self and does nothing without it.
template <void (*Act)(Call&, CInstance&)>
void onSelf(Call& call, RValue&) {
  // The result value is never written, so the script gets back whatever the RValue already held.
  if (call.self) Act(call, *call.self);
}
template <bool (*Ask)(Call&, CInstance&)>
void question(Call& call, RValue& result) {
  // Without self, the answer is 0 and Ask is never called; the short-circuit keeps the dereference
  // behind the null test.
  result.setReal(call.self && Ask(call, *call.self) ? 1 : 0);
}

// Motion.

void action_move(Call& call, CInstance& self) {
  const std::string directions = world::argText(call, 0);
  // The argument is a mask with one character per grid box; any length other than nine is reported
  // and changes nothing.
  if (directions.size() != 9) {
    script::ReportActionError(call.rt, "Wrong argument to action_move().", false);
    return;
  }
  // With no box marked, neither speed nor direction changes.
  if (directions.find('1') == std::string::npos) return;
  // The speed is set before a box is drawn. A relative call therefore adds to the speed even when
  // the middle box then stops the instance.
  self.setSpeed(added(call, 1, self.speed));
  // The boxes of the editor's grid, left to right and top to bottom; the middle one stops.
  constexpr double kDirections[] = {225, 270, 315, 180, -1, 0, 135, 90, 45};
  std::uint32_t k;
  // Draws boxes uniformly until a marked one comes up; the check above guarantees one exists, so
  // the loop ends.
  do k = call.rt.random.nextBelow(9);
  while (directions[k] != '1');
  // Only the middle box has a negative entry; it zeroes direction and speed instead of turning.
  if (kDirections[k] < 0) {
    self.setDirection(0);
    self.setSpeed(0);
  } else {
    self.setDirection(kDirections[k]);
  }
}

void action_set_motion(Call& call, CInstance& self) {
  // When relative, the direction and speed are added as a vector to the current motion; otherwise
  // both are replaced.
  if (relative(call))
    self.motionAdd(argReal(call, 0), argReal(call, 1));
  else
    motionSet(self, argReal(call, 0), argReal(call, 1));
}

void action_set_hspeed(Call& call, CInstance& self) {
  self.setHspeed(added(call, 0, self.hspeed));
}
void action_set_vspeed(Call& call, CInstance& self) {
  self.setVspeed(added(call, 0, self.vspeed));
}
void action_set_gravity(Call& call, CInstance& self) {
  // Example: relative with arguments 90 and 0.5 on direction 270 and gravity 1 gives 360 and 1.5.
  // The direction is assigned as computed.
  self.gravity_direction = added(call, 0, self.gravity_direction);
  self.gravity = added(call, 1, self.gravity);
}
void action_set_friction(Call& call, CInstance& self) {
  self.friction = added(call, 0, self.friction);
}
void action_move_point(Call& call, CInstance& self) {
  // The target point follows the relative flag, but the speed argument never does.
  moveTowardsPoint(self, relX(call, 0), relY(call, 1), argReal(call, 2));
}
void action_move_to(Call& call, CInstance& self) {
  self.setPosition(world::world(call.rt), relX(call, 0), relY(call, 1));
}
void action_move_start(Call& call, CInstance& self) {
  // Returns to xstart and ystart; there are no arguments, so the relative flag plays no part.
  self.setPosition(world::world(call.rt), self.xstart, self.ystart);
}
void action_move_random(Call& call, CInstance& self) {
  moveRandom(call.rt, self, argReal(call, 0), argReal(call, 1));
}
void action_snap(Call& call, CInstance& self) {
  moveSnap(call.rt, self, argReal(call, 0), argReal(call, 1));
}
void action_wrap(Call& call, CInstance& self) {
  const std::int32_t direction = argInt(call, 0);
  // 0 wraps horizontally, 1 vertically and 2 both; any other value wraps neither axis. The margin
  // is always 0 here.
  moveWrap(call.rt, self, direction == 0 || direction == 2, direction == 1 || direction == 2, 0);
}
void action_reverse_xdir(Call&, CInstance& self) {
  self.setHspeed(-self.hspeed);
}
void action_reverse_ydir(Call&, CInstance& self) {
  self.setVspeed(-self.vspeed);
}
void action_move_contact(Call& call, CInstance& self) {
  moveContact(call.rt, self, argReal(call, 0), argReal(call, 1), against(call, 2));
}
void action_bounce(Call& call, CInstance& self) {
  moveBounce(call.rt, self, argFlag(call, 0), against(call, 1));
}

// Paths and planning.

void action_path(Call& call, CInstance& self) {
  // The flag is negated, so a true fourth argument starts the path where the instance is, and
  // false places it at the path's start.
  StartPath(call.rt, self, argInt(call, 0), argReal(call, 1), argInt(call, 2), !argFlag(call, 3));
}
void action_path_end(Call&, CInstance& self) {
  // Only clears path_index; position, path speed and the other path fields keep their values.
  self.path_index = -1;
}
void action_path_position(Call& call, CInstance& self) {
  self.setPathPosition(added(call, 0, self.path_position));
}
void action_path_speed(Call& call, CInstance& self) {
  self.path_speed = added(call, 0, self.path_speed);
}
void action_linear_step(Call& call, CInstance& self) {
  // Only the last field of the braced settings comes from the arguments; the other two are fixed.
  LinearStep(call.rt, self, relX(call, 0), relY(call, 1), argReal(call, 2), {false, 0, argFlag(call, 3)});
}
void action_potential_step(Call& call, CInstance& self) {
  PotentialStep(call.rt, self, relX(call, 0), relY(call, 1), argReal(call, 2), {false, 0, argFlag(call, 3)});
}

// Questions and the instance at a position.

bool action_if_empty(Call& call, CInstance& self) {
  return placeFree(call.rt, self, relX(call, 0), relY(call, 1), against(call, 2));
}
bool action_if_collision(Call& call, CInstance& self) {
  // The negation of action_if_empty, so it shares that action's relative position and its
  // solid-or-all choice.
  return !action_if_empty(call, self);
}
bool action_if_object(Call& call, CInstance& self) {
  // The object comes first and the position after it, unlike the other questions.
  return instancePlace(call.rt, self, relX(call, 1), relY(call, 2), argInt(call, 0)) != nullptr;
}
bool action_if_aligned(Call& call, CInstance& self) {
  // The snap sizes are never relative.
  return placeSnapped(self, argReal(call, 0), argReal(call, 1));
}

void action_kill_position(Call& call, CInstance&) {
  // Wrapped in onSelf, so nothing happens without a calling instance even though self is unused;
  // the point is still relative to it.
  forEachAtPoint(call.rt, relX(call, 0), relY(call, 1),
                 [&](CInstance& inst) { world::DestroyInstance(call.rt, inst); });
}

// The number in each entry equals how many arguments that action reads.
constexpr script::FunctionSpec kFunctions[] = {
    {"action_move", onSelf<action_move>, 2},
    {"action_set_motion", onSelf<action_set_motion>, 2},
    {"action_set_hspeed", onSelf<action_set_hspeed>, 1},
    {"action_set_vspeed", onSelf<action_set_vspeed>, 1},
    {"action_set_gravity", onSelf<action_set_gravity>, 2},
    {"action_set_friction", onSelf<action_set_friction>, 1},
    {"action_move_point", onSelf<action_move_point>, 3},
    {"action_move_to", onSelf<action_move_to>, 2},
    {"action_move_start", onSelf<action_move_start>, 0},
    {"action_move_random", onSelf<action_move_random>, 2},
    {"action_snap", onSelf<action_snap>, 2},
    {"action_wrap", onSelf<action_wrap>, 1},
    {"action_reverse_xdir", onSelf<action_reverse_xdir>, 0},
    {"action_reverse_ydir", onSelf<action_reverse_ydir>, 0},
    {"action_move_contact", onSelf<action_move_contact>, 3},
    {"action_bounce", onSelf<action_bounce>, 2},
    {"action_path", onSelf<action_path>, 4},
    {"action_path_end", onSelf<action_path_end>, 0},
    {"action_path_position", onSelf<action_path_position>, 1},
    {"action_path_speed", onSelf<action_path_speed>, 1},
    {"action_linear_step", onSelf<action_linear_step>, 4},
    {"action_potential_step", onSelf<action_potential_step>, 4},
    {"action_if_empty", question<action_if_empty>, 3},
    {"action_if_collision", question<action_if_collision>, 3},
    {"action_if_object", question<action_if_object>, 3},
    {"action_if_aligned", question<action_if_aligned>, 2},
    {"action_kill_position", onSelf<action_kill_position>, 2},
};

}  // namespace

std::span<const script::FunctionSpec> motionActions() {
  // The span views a static table, so it stays valid for the whole program.
  return kFunctions;
}

}  // namespace tessaly::motion
