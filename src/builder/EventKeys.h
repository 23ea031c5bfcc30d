#pragma once
// Builder-internal: how an object's events are named in its JSON file, "type" or "type:number",
// e.g. "create", "alarm:0", "step:begin", "collision:obj_wall", "keyboard:left", "other:user0".
#include <cstdint>
#include <string>

#include "builder/Names.h"

namespace tessaly::builder {

struct EventKey {
  std::int32_t type = 0;
  std::int32_t number = 0;
};

EventKey parseEventKey(const std::string& key, const Names& names, const Where& where);
std::string eventKeyName(EventKey key, const Names& names);

}  // namespace tessaly::builder
