#include "builder/Kinds.h"

namespace tessaly::builder {

namespace {

constexpr Choice kMoments[] = {{"middle", 0}, {"begin", 1}, {"end", 2}};

// The name lives in the record, but the project gives it once, in the order in game.json.
template <class Io, class R>
void mapTrigger(Io& io, R& t) {
  io.code("condition", t.condition, "condition");
  io.choice("moment", t.moment, kMoments);
  io.field("constant", t.constantName);
}

}  // namespace

format::TriggerRecord readTrigger(BuildContext& ctx, const ResourceEntry& entry) {
  format::TriggerRecord initial;
  initial.name = entry.name;
  return readResourceJson(ctx, entry, initial, [](auto& io, auto& r) { mapTrigger(io, r); });
}

void writeTrigger(const UnpackContext& ctx, const ResourceEntry& entry, const format::TriggerRecord& r) {
  writeResourceJson(ctx, entry, r, format::TriggerRecord{}, [](auto& io, auto& t) { mapTrigger(io, t); });
}

}  // namespace tessaly::builder
