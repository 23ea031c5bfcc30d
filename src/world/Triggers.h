#pragma once
#include <cstdint>

#include "format/GameFile.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::world {

void LoadTriggers(Runtime& rt, const format::GameFile& game);
// Compiles every condition; the first that does not compile is a fatal error and gives false.
bool PrepareTriggers(Runtime& rt);
// The triggers of one moment of the step (kTriggerBegin, kTriggerMiddle, kTriggerEnd): each
// listed instance whose condition holds runs the trigger's event.
void RunTriggers(Runtime& rt, std::int32_t moment);

}  // namespace tessaly::world
