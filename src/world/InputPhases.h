#pragma once

namespace tessaly {
class Runtime;
}

namespace tessaly::world {

// The input phases of the step, in the order the step runs them.
void KeyboardPhase(Runtime& rt);
void JoystickPhase(Runtime& rt);
void MousePhase(Runtime& rt);

}  // namespace tessaly::world
