#pragma once
#include <functional>
#include <string_view>

#include "format/ActionRecord.h"
#include "world/CObject.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::world {

using ShowMessage = std::function<void(std::string_view)>;

// The action as stored, with its function name resolved: scripts first, then the built-in
// functions. A function action whose name is found nowhere is shown and keeps reference -1.
CAction ReadAction(Runtime& rt, const format::ActionRecord& record, const ShowMessage& show);
// Compiles the action's code and arguments; a failure is reported as a fatal error and gives false.
bool PrepareAction(Runtime& rt, CAction& action);
// A code action holding `code`, as object_event_add and time lines add them.
CAction CodeAction(std::string_view code);

}  // namespace tessaly::world
