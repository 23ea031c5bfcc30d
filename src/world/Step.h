#pragma once

namespace tessaly {
class Runtime;
}

namespace tessaly::world {

// One step of the game after the function keys: previous positions, begin step, alarms, step,
// motion, outside and boundary events, collisions, end step, removal of destroyed instances,
// drawing (through the world's display), background scrolling and animation. A phase after which
// a room change, game end or fatal error is pending ends the step.
void Step(Runtime& rt);

}  // namespace tessaly::world
