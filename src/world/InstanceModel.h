#pragma once
#include "script/CInstance.h"
#include "script/InstanceContext.h"
#include "script/InstanceList.h"

namespace tessaly::world {

// The instance record and the room's list of them belong to the language, which addresses
// instances from code; the world gives them their behaviour and names them as its own.
using script::CInstance;
using script::InstanceList;
using script::kAlarmCount;
using script::kFirstInstanceId;
using script::kNoBoundingBox;
using script::SpriteInfo;

}  // namespace tessaly::world
