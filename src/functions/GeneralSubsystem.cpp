/*
 * Defines the general subsystem's table row. Its install step registers the general function
 * families and, when the session can open a clipboard, hands that clipboard to the runtime.
 */
#include "functions/Functions.h"
#include "functions/GeneralState.h"
#include "platform/Clipboard.h"
#include "runtime/Runtime.h"
#include "runtime/Subsystem.h"

namespace tessaly::functions {

namespace {

void install(Runtime& rt) {
  registerGeneralFunctions(rt.functions);
  if (rt.session.openClipboard) setClipboard(rt, rt.session.openClipboard());
}

}  // namespace

extern const runtime::Subsystem kSubsystem{"general", install, {}, {}};

}  // namespace tessaly::functions
