#pragma once

namespace tessaly {
class Runtime;
}

namespace tessaly::world {

// Draws the current room into the back buffer: views follow their targets, then every visible
// view (or the whole room when views are off) shows the background colour, the background
// layers, tiles, instances and particles by depth, the foreground layers and the cursor sprite;
// last the window caption is brought up to date. Presenting is the caller's.
void DrawRoom(Runtime& rt);
// The window caption: the room's caption with the score, lives and health as they are shown.
void UpdateCaption(Runtime& rt);

}  // namespace tessaly::world
