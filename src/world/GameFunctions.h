#pragma once

namespace tessaly::script {
class FunctionRegistry;
}

namespace tessaly::world {

// The game-control functions that exist so far (`game_end`).
void registerGameFunctions(script::FunctionRegistry& registry);

}  // namespace tessaly::world
