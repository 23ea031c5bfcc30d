#pragma once
#include <cstdint>

#include "format/GameFile.h"
#include "world/Actions.h"
#include "world/InstanceModel.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::world {


// The time lines of the game file, their actions read but not yet prepared.
void LoadTimeLines(Runtime& rt, const format::GameFile& game, const ShowMessage& show);
// Prepares the actions of every moment; the first failure is reported and gives false.
bool PrepareTimeLines(Runtime& rt);
// Runs moment k of time line `index` for self with other, with the time line as error context.
void RunMoment(Runtime& rt, CInstance* self, CInstance* other, std::int32_t index, std::int32_t k);
// The time-line phase of the step: every running instance advances its time line.
void AdvanceTimeLines(Runtime& rt);

}  // namespace tessaly::world
