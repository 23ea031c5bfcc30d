#pragma once

namespace tessaly {
class Runtime;
}

namespace tessaly::world {

// The instances' part of a room redraw: the active list is put in depth order, then every visible
// instance whose object has or inherits a draw event runs it. Drawing sprites for the others
// belongs to the graphics.
void DrawInstances(Runtime& rt);

}  // namespace tessaly::world
