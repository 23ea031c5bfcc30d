#pragma once
#include "format/GameFile.h"
#include "world/Actions.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::world {

// Builds the objects (actions with their functions resolved), the room templates, the room order
// and the rest of the world's part of a loaded game. Scripts and functions must be known.
void LoadWorld(Runtime& rt, const format::GameFile& game, const ShowMessage& show);
// Prepares every action of every object; the first failure stops and gives false.
bool PrepareObjects(Runtime& rt);

}  // namespace tessaly::world
