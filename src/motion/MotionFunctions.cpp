/*
 * Registers the script motion functions that act on the calling instance. Each is a thin wrapper
 * that reads its arguments and calls the movement operations. Unlike the actions, arguments are
 * taken as given and never offset by the instance. The contact, outside and bounce variants are
 * each one template instantiated for solid or all instances.
 */
#include "motion/MotionFamilies.h"
#include "motion/Movement.h"
#include "runtime/Runtime.h"
#include "world/Conversions.h"

namespace tessaly::motion {

namespace {

using script::Call;
using script::RValue;
using world::argFlag;
using world::argReal;

// The functions that move the calling instance do nothing without one.
template <void (*Move)(Call&, world::CInstance&)>
void onSelf(Call& call, RValue&) {
  // The result is never written, so these functions give back whatever the RValue already held.
  if (call.self) Move(call, *call.self);
}

void motion_set(Call& call, world::CInstance& self) {
  motionSet(self, argReal(call, 0), argReal(call, 1));
}
void motion_add(Call& call, world::CInstance& self) {
  self.motionAdd(argReal(call, 0), argReal(call, 1));
}
void move_towards_point(Call& call, world::CInstance& self) {
  moveTowardsPoint(self, argReal(call, 0), argReal(call, 1), argReal(call, 2));
}
void move_snap(Call& call, world::CInstance& self) {
  moveSnap(call.rt, self, argReal(call, 0), argReal(call, 1));
}
void move_random(Call& call, world::CInstance& self) {
  moveRandom(call.rt, self, argReal(call, 0), argReal(call, 1));
}
void move_wrap(Call& call, world::CInstance& self) {
  // Unlike action_wrap, the margin comes from the third argument.
  moveWrap(call.rt, self, argFlag(call, 0), argFlag(call, 1), argReal(call, 2));
}

template <Against A>
void move_contact(Call& call, world::CInstance& self) {
  moveContact(call.rt, self, argReal(call, 0), argReal(call, 1), A);
}
template <Against A>
void move_outside(Call& call, world::CInstance& self) {
  moveOutside(call.rt, self, argReal(call, 0), argReal(call, 1), A);
}
template <Against A>
void move_bounce(Call& call, world::CInstance& self) {
  moveBounce(call.rt, self, argFlag(call, 0), A);
}

void move_contact_either(Call& call, world::CInstance& self) {
  const double direction = argReal(call, 0);
  // Tests against solid instances only. A free instance moves until contact, a blocked one moves
  // out; a maxdist of -1 gives the default 1000 steps.
  if (placeFree(call.rt, self, self.x, self.y, Against::Solid))
    moveContact(call.rt, self, direction, -1, Against::Solid);
  else
    moveOutside(call.rt, self, direction, -1, Against::Solid);
}

void place_snapped(Call& call, RValue& result) {
  // Gives 0 without a calling instance.
  result.setReal(call.self && placeSnapped(*call.self, argReal(call, 0), argReal(call, 1)) ? 1 : 0);
}

// move_bounce and move_bounce_solid share the solid instantiation, and move_contact takes only a
// direction.
constexpr script::FunctionSpec kFunctions[] = {
    {"motion_set", onSelf<motion_set>, 2},
    {"motion_add", onSelf<motion_add>, 2},
    {"move_towards_point", onSelf<move_towards_point>, 3},
    {"move_snap", onSelf<move_snap>, 2},
    {"place_snapped", place_snapped, 2},
    {"move_random", onSelf<move_random>, 2},
    {"move_wrap", onSelf<move_wrap>, 3},
    {"move_contact", onSelf<move_contact_either>, 1},
    {"move_contact_solid", onSelf<move_contact<Against::Solid>>, 2},
    {"move_contact_all", onSelf<move_contact<Against::All>>, 2},
    {"move_outside_solid", onSelf<move_outside<Against::Solid>>, 2},
    {"move_outside_all", onSelf<move_outside<Against::All>>, 2},
    {"move_bounce", onSelf<move_bounce<Against::Solid>>, 1},
    {"move_bounce_solid", onSelf<move_bounce<Against::Solid>>, 1},
    {"move_bounce_all", onSelf<move_bounce<Against::All>>, 1},
};

}  // namespace

std::span<const script::FunctionSpec> motionFunctions() {
  return kFunctions;
}

}  // namespace tessaly::motion
