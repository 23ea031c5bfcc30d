/*
 * Reads and writes time line resources. The project JSON holds a "moments" array whose entries
 * each carry a step and that moment's actions. Reading keeps the array's order in the record, and
 * writing emits the moments in record order; actions go through the shared event reader and
 * writer.
 */
#include "builder/Events.h"
#include "builder/Kinds.h"

namespace tessaly::builder {

// Moments in stored order: [{"step": 30, "actions": ...}], the actions as for object events.
format::TimeLineRecord readTimeLine(BuildContext& ctx, const ResourceEntry& entry) {
  return readResourceJson(ctx, entry, format::TimeLineRecord{}, [&](FieldReader& io, format::TimeLineRecord& t) {
    const Json* moments = io.take("moments");
    if (!moments) return;
    const Where where = io.at("moments");
    for (std::size_t i = 0; i < expectArray(*moments, where).size(); ++i) {
      const Where at = where.index(i);
      const Json& item = expectObject((*moments)[i], at);
      // Only "step" and "actions" are allowed; a missing step fails before a moment is added,
      // while missing actions leave the moment's event at its default.
      for (const auto& [key, value] : item.items())
        if (key != "step" && key != "actions") at.key(key).fail("unknown field");
      if (!item.contains("step")) at.key("step").fail("missing");
      auto& moment = t.moments.emplace_back();
      moment.step = toInt(item["step"], at.key("step"));
      if (item.contains("actions")) moment.event = readEventValue(ctx, item["actions"], at.key("actions"), io.folder());
    }
  });
}

void writeTimeLine(const UnpackContext& ctx, const ResourceEntry& entry, const format::TimeLineRecord& t) {
  SideFiles side(&ctx.out, entry.folder, entry.sideFolder());
  Json moments = Json::array();
  // Each moment's actions name their side files after its step, so step 30 gives "step_30".
  for (const auto& m : t.moments)
    moments.push_back({{"step", m.step},
                       {"actions", writeEventValue(ctx, side, m.event, "step_" + std::to_string(m.step))}});
  ctx.out.writeJson(entry.mainFile(), Json{{"moments", std::move(moments)}});
}

}  // namespace tessaly::builder
