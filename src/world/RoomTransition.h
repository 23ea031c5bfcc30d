#pragma once

namespace tessaly {
class Runtime;
}

namespace tessaly::world {

// Captures the picture of the room being left and sends the next room's first drawing into a
// picture of its own, when `transition_kind` names a transition.
void PrepareTransition(Runtime& rt);
// Shows the transition from the old picture to the new one, frame by frame, or only presents the
// frame when none was prepared.
void RunTransition(Runtime& rt);
// A prepared transition whose run never came: its pictures go and drawing returns to the screen.
void DropTransition(Runtime& rt);

}  // namespace tessaly::world
