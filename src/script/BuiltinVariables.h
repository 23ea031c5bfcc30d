#pragma once

namespace tessaly {
class Runtime;
}

namespace tessaly::script {

// Registers the built-in variables in the order that fixes their ids.
void registerBuiltinVariables(Runtime& rt);

}  // namespace tessaly::script
