#pragma once
#include "motion/PlaceTester.h"

namespace tessaly::motion {

// The movement operations of the motion functions and actions, on the calling instance.

void motionSet(script::CInstance& self, double direction, double speed);
void moveTowardsPoint(script::CInstance& self, double x, double y, double speed);
// Moves in unit steps towards `direction` until the next step would not be free, at most
// round(maxdist) steps (1000 when maxdist is not positive); nothing when the place is not free.
void moveContact(Runtime& rt, script::CInstance& self, double direction, double maxdist, Against against);
// Moves in unit steps while the place is not free, at most as many steps as above.
void moveOutside(Runtime& rt, script::CInstance& self, double direction, double maxdist, Against against);
void moveBounce(Runtime& rt, script::CInstance& self, bool advanced, Against against);
// Up to 100 random places in the room (the box kept inside when the instance has a shape),
// snapped down to the grid; the first one free of solid instances is taken.
void moveRandom(Runtime& rt, script::CInstance& self, double hsnap, double vsnap);
void moveWrap(Runtime& rt, script::CInstance& self, bool horizontal, bool vertical, double margin);
void moveSnap(Runtime& rt, script::CInstance& self, double hsnap, double vsnap);
bool placeSnapped(const script::CInstance& self, double hsnap, double vsnap);

}  // namespace tessaly::motion
