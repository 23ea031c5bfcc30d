#pragma once
// Builder-internal: events and their actions, shared by objects and time lines.
#include <string>

#include "builder/Defaults.h"
#include "builder/Fields.h"
#include "format/EventRecord.h"

namespace tessaly::builder {

// An event in a project file: code as a string or {"file": "step.tsl"} is one code action; an
// array lists the actions, each a string or {"file": ...} of code, or an action object with every
// field of the record.
format::EventRecord readEventValue(BuildContext& ctx, const Json& value, const Where& where, const std::string& folder);
Json writeEventValue(const UnpackContext& ctx, SideFiles& side, const format::EventRecord& event, std::string_view hint);

}  // namespace tessaly::builder
