#pragma once

namespace tessaly {
class Runtime;
}

namespace tessaly::world {

// Registers every built-in variable in the order that fixes the ids: the instance variables,
// then the language's own (the argument slots), then the global ones.
void registerWorldVariables(Runtime& rt);

}  // namespace tessaly::world
