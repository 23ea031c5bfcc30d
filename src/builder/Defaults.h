#pragma once
#include <string>

#include "format/ActionRecord.h"
#include "format/RoomRecord.h"

namespace tessaly::builder {

// The action the builder makes for a piece of code: the "execute code" action (library 1,
// action 603, kind code, execution code, applies to self) with the code as its first argument.
format::ActionRecord codeAction(std::string code);

// A room as the builder makes one when the project says nothing: the record's defaults with all
// eight background layers and views, as the editor stores them.
format::RoomRecord defaultRoom();

}  // namespace tessaly::builder
