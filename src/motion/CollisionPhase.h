#pragma once
#include <cstddef>

namespace tessaly {
class Runtime;
}

namespace tessaly::motion {

// The collision phase of a step: for each pair (a, b) of the collision pair list, every
// instance of exactly object a against every instance of exactly object b (from its own
// position on when a = b), in list order. A colliding pair is pushed back to its previous
// positions when either is solid, runs both collision events, and then, when either is solid,
// moves on by its path and speeds and goes back once more when it collides again.
// Lists of at least `indexFrom` instances are looked up through a grid of their boxes; the
// results and their order are the same either way.
void RunCollisionPhase(Runtime& rt, std::size_t indexFrom = 32);

}  // namespace tessaly::motion
