#pragma once

namespace tessaly {
class Runtime;
}

namespace tessaly::world {

// Moves each visible view of the current room that follows an object or instance so that its
// target stays inside the borders, within the room and the view's speed limits; then registers
// the visible views' ports for mapping the mouse (with views disabled every port is cleared).
void FollowViews(Runtime& rt);

}  // namespace tessaly::world
