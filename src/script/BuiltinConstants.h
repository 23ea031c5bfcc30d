#pragma once

namespace tessaly {
class Runtime;
}

namespace tessaly::script {

// Adds the built-in constants, before any game or extension constant.
void addBuiltinConstants(Runtime& rt);

}  // namespace tessaly::script
