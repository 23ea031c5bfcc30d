#pragma once
#include <functional>
#include <string_view>

#include "format/GameFile.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::script {

using ShowMessage = std::function<void(std::string_view)>;

// What code needs to know of a loaded game: its settings, resource names and scripts.
void loadGameCode(Runtime& rt, const format::GameFile& game);

// Defines one constant from its value text; false after showing why it is not valid.
bool DefineConstant(Runtime& rt, std::string_view name, std::string_view valueText, const ShowMessage& show);
// The game's constants in file order; stops at the first failure.
bool DefineGameConstants(Runtime& rt, const format::GameFile& game, const ShowMessage& show);
// Compiles every script; the first failure is a fatal error and gives false.
bool CompileScripts(Runtime& rt);

}  // namespace tessaly::script
