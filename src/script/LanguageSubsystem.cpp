#include "format/GameFile.h"
#include "runtime/Runtime.h"
#include "runtime/Subsystem.h"
#include "script/BuiltinConstants.h"
#include "script/CodeFunctions.h"
#include "script/Preparation.h"

namespace tessaly::script {

namespace {

void install(Runtime& rt) {
  // The argument variables are registered by the world, between its own: their ids say so.
  addBuiltinConstants(rt);
  registerCodeFunctions(rt.functions);
  registerVariableFunctions(rt.functions);
}

// Every resource table is filled by now: constants may already ask about sprites.
bool defineConstants(Runtime& rt, const format::GameFile& game) {
  loadGameCode(rt, game);
  return DefineGameConstants(rt, game, [&rt](std::string_view text) { rt.session.show(text); });
}

bool compileScripts(Runtime& rt, const format::GameFile&) { return CompileScripts(rt); }

constexpr runtime::PrepareWork kPrepare[] = {
    {runtime::PrepareStage::DefineConstants, defineConstants},
    {runtime::PrepareStage::CompileScripts, compileScripts},
};

}  // namespace

extern const runtime::Subsystem kSubsystem{"language", install, kPrepare, {}};

}  // namespace tessaly::script
