#include "script/LocalVariables.h"

#include <algorithm>

namespace tessaly::script {

const RValue* LocalVariables::Find(std::int32_t id, std::int32_t c) {
  const auto at = std::find(slotIds_.begin(), slotIds_.end(), id);
  if (at != slotIds_.end()) return FindSlot(static_cast<std::size_t>(at - slotIds_.begin()), c);
  return others_.Find(id, c);
}

RValue& LocalVariables::Slot(std::int32_t id, std::int32_t c) {
  const auto at = std::find(slotIds_.begin(), slotIds_.end(), id);
  if (at != slotIds_.end()) return Slot(static_cast<std::size_t>(at - slotIds_.begin()), c);
  return others_.Slot(id, c);
}

}  // namespace tessaly::script
